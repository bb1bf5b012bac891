#include "forms/Unit1.h"

#include <string>

#include "core/tax.h"
#include "forms/Aboutbx.h"
#include "forms/Calform.h"
#include "platform/ui/application.h"
#include "platform/ui/notice.h"
#include "platform/ui/shell.h"
#include "platform/ui/translate.h"

namespace ombrelix {

TForm1* Form1 = nullptr;

namespace {

const TFont kLabelFont = MakeFont("Arial", 12, fsBold, clWhite);
const TFont kFieldFont = MakeFont("Arial", 12, fsBold, clBlack);

}  // namespace

// Labels take the size of their text. Amount and Tax Rate are typed by the
// user; Tax and Total are read-only and skipped by Tab and Enter.
TForm1::TForm1()
    : TForm({.Caption = "Ombrelix",
             .BorderStyle = bsSingle,
             .BorderIcons = biSystemMenu | biMinimize,
             .Left = 447,
             .Top = 22,
             .ClientWidth = 165,
             .ClientHeight = 117,
             .Color = clRed,
             .Font = MakeFont("Arial", 13, fsBold, clBlack)}),
      Label1(*this, {.Bounds = {8, 7, 0, 0}, .Caption = Translate("Amount"), .Font = kLabelFont}),
      Edit1(*this, {.Bounds = {60, 4, 100, 20},
                    .Text = "0.00",
                    .Color = clWhite,
                    .Font = kFieldFont,
                    .TabOrder = 0,
                    .AutoSize = false}),
      Label2(*this,
             {.Bounds = {6, 31, 0, 0}, .Caption = Translate("Tax Rate"), .Font = kLabelFont}),
      Edit2(*this, {.Bounds = {60, 28, 55, 20},
                    .Text = "0.00",
                    .Color = clWhite,
                    .Font = kFieldFont,
                    .TabOrder = 1,
                    .AutoSize = false}),
      Label5(*this, {.Bounds = {118, 30, 0, 0},
                     .Caption = "%",
                     .Font = MakeFont("Arial", 16, fsBold, clWhite)}),
      Label3(*this, {.Bounds = {8, 55, 0, 0}, .Caption = Translate("Tax"), .Font = kLabelFont}),
      Edit3(*this, {.Bounds = {60, 52, 100, 20},
                    .Text = "0.00",
                    .Color = clAqua,
                    .Font = kFieldFont,
                    .ReadOnly = true,
                    .TabStop = false,
                    .TabOrder = 2,
                    .AutoSize = false}),
      Label4(*this, {.Bounds = {8, 79, 0, 0}, .Caption = Translate("Total"), .Font = kLabelFont}),
      Edit4(*this, {.Bounds = {60, 76, 100, 20},
                    .Text = "0.00",
                    .Color = clYellow,
                    .Font = kFieldFont,
                    .ReadOnly = true,
                    .TabStop = false,
                    .TabOrder = 3,
                    .AutoSize = false}),
      StayonTop1({.Caption = Translate("Stay-on-Top"), .Checkable = true}),
      Calendar1({.Caption = Translate("Calendar")}),
      About1({.Caption = Translate("About Ombrelix")}),
      ViewReadmetxt1({.Caption = Translate("View Readme.txt")}),
      PopupMenu1(*this, {&StayonTop1, &Calendar1, &About1, &ViewReadmetxt1}) {
  Edit1.OnExit = [this] { Edit1Exit(); };
  Edit1.OnKeyPress = [this](char& key) { Edit1KeyPress(key); };
  Edit2.OnChange = [this] { Edit2Change(); };
  Edit2.OnKeyPress = [this](char& key) { Edit1KeyPress(key); };
  OnClose = [this](TCloseAction& action) { FormClose(action); };
  StayonTop1.OnClick = [this] { StayonTop1Click(); };
  // Where the system has no such band, the item says why; where it ends
  // the stay itself, the mark follows.
  StayonTop1.Unavailable = TopmostUnavailable();
  OnTopmostEnded = [this] { StayonTop1.Checked = false; };
  Calendar1.OnClick = [this] { Calendar1Click(); };
  About1.OnClick = [this] { About1Click(); };
  ViewReadmetxt1.OnClick = [this] { ViewReadmetxt1Click(); };
  PopupMenu = &PopupMenu1;
}

void TForm1::Edit1Exit() {
  ShowTaxAndTotal();
}

void TForm1::Edit2Change() {
  ShowTaxAndTotal();
}

void TForm1::Edit1KeyPress(char& key) {
  if (key == '\r') {
    key = 0;
    SendNextDialogControl();
  }
}

void TForm1::FormClose(TCloseAction& action) {
  action = caFree;
}

void TForm1::StayonTop1Click() {
  StayonTop1.Checked = !StayonTop1.Checked;
  SetTopmost(StayonTop1.Checked);
}

void TForm1::Calendar1Click() {
  CalendarForm->Show();
}

// A floating calculator would cover the About box, so it leaves the band
// while the box is open; the check mark stays as it is.
void TForm1::About1Click() {
  const bool wasTopmost = StayonTop1.Checked;
  if (wasTopmost) SetTopmost(false);
  AboutBox->ShowModal();
  if (wasTopmost) SetTopmost(true);
}

// The path goes to the shell whole and unquoted, however long, spaces and
// all.
void TForm1::ViewReadmetxt1Click() {
  const std::string path = ReadmePath();
  if (FileExists(path)) {
    OpenWithProgram("NOTEPAD.EXE", path, "", ShowCommand::Show);
  } else {
    DefaultBeep();
    ShowNotice(Translate("The README.TXT file was not found in the program directory."));
  }
}

// A failure leaves the handler here, before either field changes, and ends
// in the error box.
void TForm1::ShowTaxAndTotal() {
  const TaxResult result = ComputeTaxAndTotal(Edit1.Text(), Edit2.Text(), Regional());
  Edit3.SetText(result.Tax);
  Edit4.SetText(result.Total);
}

}  // namespace ombrelix
