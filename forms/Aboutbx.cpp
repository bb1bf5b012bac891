#include "forms/Aboutbx.h"

#include "platform/ui/translate.h"

namespace ombrelix {

TAboutBox* AboutBox = nullptr;

// The texts lie on the panel; those with no width take the size of their
// text.
TAboutBox::TAboutBox()
    : TForm({.Caption = Translate("About"),
             .BorderStyle = bsDialog,
             .Left = 158,
             .Top = 59,
             .ClientWidth = 298,
             .ClientHeight = 337,
             .Color = clSilver}),
      // The silver that button faces had when the box was laid out: the
      // white title is unreadable on the near-white faces of today's
      // systems.
      Panel1(*this, {.Bounds = {8, 8, 281, 289},
                     .BevelInner = bvRaised,
                     .BevelOuter = bvLowered,
                     .Color = clSilver}),
      ProgramIcon(Panel1, {.Bounds = {14, 14, 33, 35}}),
      ProductName(Panel1, {.Bounds = {85, 16, 126, 54},
                           .Caption = "Ombrelix:  stay-on-top Sales Tax Calculator",
                           .Font = MakeFont("Arial", 15, fsBold, clWhite),
                           .Alignment = taCenter,
                           .WordWrap = true,
                           .AutoSize = false}),
      Label1(Panel1, {.Bounds = {80, 79, 138, 15},
                      .Caption = Translate("for 32-bit Windows"),
                      .Font = MakeFont("Arial", 12, fsBold | fsItalic, clWhite),
                      .Alignment = taCenter,
                      .AutoSize = false}),
      Version(Panel1, {.Bounds = {119, 103, 0, 0},
                       .Caption = Translate("Version 1.0"),
                       .Font = MakeFont("Arial", 11, fsBold, clMaroon)}),
      Label2(Panel1, {.Bounds = {60, 146, 0, 0},
                      .Caption = Translate("This program is freeware."),
                      .Font = MakeFont("Arial", 11, fsBold, clGray)}),
      Label3(Panel1, {.Bounds = {50, 161, 0, 0},
                      .Caption = Translate("You use it at your own risk."),
                      .Font = MakeFont("Arial", 11, fsBold, clGray),
                      .Alignment = taCenter}),
      Label4(Panel1, {.Bounds = {82, 239, 0, 0},
                      .Caption = "Ombrelix Software",
                      .Font = MakeFont("Arial", 11, 0, clMaroon)}),
      Label5(Panel1, {.Bounds = {36, 255, 221, 14},
                      .Caption = "17 Larkspur Row, Fenmoor FM4 2QT",
                      .Font = MakeFont("Arial", 11, 0, clMaroon),
                      .Alignment = taCenter,
                      .AutoSize = false}),
      OKButton(*this, {.Bounds = {109, 304, 77, 27},
                       .Kind = bkOK,
                       .Font = MakeFont("MS Sans Serif", 11, fsBold, clBlack),
                       .Margin = 2,
                       .Spacing = -1}) {
  SetActiveControl(&OKButton);
}

}  // namespace ombrelix
