#include "forms/Unit1.h"

#include "core/tax.h"
#include "platform/ui/application.h"

namespace ombrelix {

TForm1* Form1 = nullptr;

namespace {

TFont ArialBold(int height, TColor color) {
  TFont font;
  font.Name = "Arial";
  font.Height = height;
  font.Bold = true;
  font.Color = color;
  return font;
}

TFormSettings Form1Settings() {
  TFormSettings s;
  s.Caption = "Ombrelix";
  s.BorderStyle = bsSingle;
  s.BorderIcons = biSystemMenu | biMinimize;
  s.Left = 447;
  s.Top = 22;
  s.ClientWidth = 165;
  s.ClientHeight = 117;
  s.Color = clRed;
  s.Font = ArialBold(13, clBlack);
  return s;
}

TLabelSettings LabelAt(int left, int top, const char* caption, int fontHeight = 12) {
  TLabelSettings s;
  s.Bounds = {left, top, 0, 0};
  s.Caption = caption;
  s.Font = ArialBold(fontHeight, clWhite);
  return s;
}

// Input fields are typed by the user; result fields are read-only and
// skipped by Tab and Enter.
enum class FieldKind { kInput, kResult };

struct Field {
  TBounds bounds;
  TColor color;
  int tabOrder;
  FieldKind kind;
};

TEditSettings FieldSettings(const Field& field) {
  TEditSettings s;
  s.Bounds = field.bounds;
  s.Text = "0.00";
  s.Color = field.color;
  s.Font = ArialBold(12, clBlack);
  s.ReadOnly = field.kind == FieldKind::kResult;
  s.TabStop = field.kind == FieldKind::kInput;
  s.TabOrder = field.tabOrder;
  s.AutoSize = false;
  return s;
}

}  // namespace

TForm1::TForm1()
    : TForm(Form1Settings()),
      Label1(*this, LabelAt(8, 7, "Amount")),
      Label2(*this, LabelAt(6, 31, "Tax Rate")),
      Label3(*this, LabelAt(8, 55, "Tax")),
      Label4(*this, LabelAt(8, 79, "Total")),
      Label5(*this, LabelAt(118, 30, "%", 16)),
      Edit1(*this, FieldSettings({{60, 4, 100, 20}, clWhite, 0, FieldKind::kInput})),
      Edit2(*this, FieldSettings({{60, 28, 55, 20}, clWhite, 1, FieldKind::kInput})),
      Edit3(*this, FieldSettings({{60, 52, 100, 20}, clAqua, 2, FieldKind::kResult})),
      Edit4(*this, FieldSettings({{60, 76, 100, 20}, clYellow, 3, FieldKind::kResult})) {
  Edit1.OnExit = [this] { Edit1Exit(); };
  Edit1.OnKeyPress = [this](char& key) { Edit1KeyPress(key); };
  Edit2.OnChange = [this] { Edit2Change(); };
  Edit2.OnKeyPress = [this](char& key) { Edit1KeyPress(key); };
  OnClose = [this](TCloseAction& action) { FormClose(action); };
}

void TForm1::Edit1Exit() { ShowTaxAndTotal(); }

void TForm1::Edit2Change() { ShowTaxAndTotal(); }

void TForm1::Edit1KeyPress(char& key) {
  if (key == '\r') {
    key = 0;
    SendNextDialogControl();
  }
}

void TForm1::FormClose(TCloseAction& action) { action = caFree; }

// A failure leaves the handler here, before either field changes, and ends
// in the error box.
void TForm1::ShowTaxAndTotal() {
  const TaxResult result = ComputeTaxAndTotal(Edit1.Text(), Edit2.Text(), Regional());
  Edit3.SetText(result.Tax);
  Edit4.SetText(result.Total);
}

}  // namespace ombrelix
