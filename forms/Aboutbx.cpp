#include "forms/Aboutbx.h"

#include <string>

namespace ombrelix {

TAboutBox* AboutBox = nullptr;

namespace {

TFormSettings AboutSettings() {
  TFormSettings s;
  s.Caption = "About";
  s.BorderStyle = bsDialog;
  s.Left = 158;
  s.Top = 59;
  s.ClientWidth = 298;
  s.ClientHeight = 337;
  s.Color = clSilver;
  return s;
}

TPanelSettings Panel1Settings() {
  TPanelSettings s;
  s.Bounds = {8, 8, 281, 289};
  s.BevelInner = bvRaised;
  s.BevelOuter = bvLowered;
  // The silver that button faces had when the box was laid out: the white
  // title is unreadable on the near-white faces of today's systems.
  s.Color = clSilver;
  return s;
}

TImageSettings ProgramIconSettings() {
  TImageSettings s;
  s.Bounds = {14, 14, 33, 35};
  return s;
}

// A label of the box; a width of 0 lets it take the size of its text.
TLabelSettings Text(TBounds bounds, const char* caption, const TFont& font,
                    TAlignment alignment = taLeftJustify, bool wordWrap = false) {
  TLabelSettings s;
  s.Bounds = bounds;
  s.Caption = caption;
  s.Font = font;
  s.Alignment = alignment;
  s.WordWrap = wordWrap;
  s.AutoSize = bounds.Width == 0;
  return s;
}

TBitBtnSettings OKButtonSettings() {
  TBitBtnSettings s;
  s.Bounds = {109, 304, 77, 27};
  s.Kind = bkOK;
  s.Font = MakeFont("MS Sans Serif", 11, fsBold, clBlack);
  s.Margin = 2;
  s.Spacing = -1;
  return s;
}

}  // namespace

TAboutBox::TAboutBox()
    : TForm(AboutSettings()),
      Panel1(*this, Panel1Settings()),
      ProgramIcon(Panel1, ProgramIconSettings()),
      ProductName(Panel1, Text({85, 16, 126, 54}, "Ombrelix:  stay-on-top Sales Tax Calculator",
                               MakeFont("Arial", 15, fsBold, clWhite), taCenter, true)),
      Label1(Panel1, Text({80, 79, 138, 15}, "for 32-bit Windows",
                          MakeFont("Arial", 12, fsBold | fsItalic, clWhite), taCenter)),
      Version(Panel1,
              Text({119, 103, 0, 0}, "Version 1.0", MakeFont("Arial", 11, fsBold, clMaroon))),
      Label2(Panel1, Text({60, 146, 0, 0}, "This program is freeware.",
                          MakeFont("Arial", 11, fsBold, clGray))),
      Label3(Panel1, Text({50, 161, 0, 0}, "You use it at your own risk.",
                          MakeFont("Arial", 11, fsBold, clGray), taCenter)),
      Label4(Panel1,
             Text({82, 239, 0, 0}, "Ombrelix Software", MakeFont("Arial", 11, 0, clMaroon))),
      Label5(Panel1, Text({36, 255, 221, 14}, "17 Larkspur Row, Fenmoor FM4 2QT",
                          MakeFont("Arial", 11, 0, clMaroon), taCenter)),
      OKButton(*this, OKButtonSettings()) {
  SetActiveControl(&OKButton);
}

}  // namespace ombrelix
