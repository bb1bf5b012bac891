#include "forms/Fsplash.h"

namespace ombrelix {

TSplashForm* SplashForm = nullptr;

namespace {

TFormSettings SplashSettings() {
  TFormSettings s;
  s.BorderStyle = bsNone;
  s.BorderIcons = 0;
  s.Position = poScreenCenter;
  s.ClientWidth = 313;
  s.ClientHeight = 158;
  s.Color = clSilver;
  return s;
}

TBevelSettings Bevel1Settings() {
  TBevelSettings s;
  s.Align = alClient;
  s.Style = bsRaised;
  return s;
}

// The frame around the icon.
TBevelSettings Bevel2Settings() {
  TBevelSettings s;
  s.Bounds = {134, 69, 41, 39};
  s.Shape = bsFrame;
  return s;
}

TImageSettings ProgramIconSettings() {
  TImageSettings s;
  s.Bounds = {138, 73, 33, 35};
  return s;
}

TLabelSettings ProductNameSettings() {
  TLabelSettings s;
  s.Bounds = {85, 14, 137, 57};
  s.Caption = "Ombrelix:  stay-on-top Sales Tax Calculator";
  s.Font = MakeFont("Arial", 16, fsBold, clWhite);
  s.Alignment = taCenter;
  s.WordWrap = true;
  s.AutoSize = false;
  return s;
}

TLabelSettings CreditLabelSettings() {
  TLabelSettings s;
  s.Bounds = {80, 130, 155, 14};
  s.Caption = "Ombrelix Software";
  s.Font = MakeFont("Arial", 11, fsBold, clGray);
  s.Alignment = taCenter;
  s.AutoSize = false;
  return s;
}

}  // namespace

TSplashForm::TSplashForm()
    : TForm(SplashSettings()),
      Bevel1(*this, Bevel1Settings()),
      Bevel2(*this, Bevel2Settings()),
      ProgramIcon(*this, ProgramIconSettings()),
      ProductName(*this, ProductNameSettings()),
      CreditLabel(*this, CreditLabelSettings()) {}

}  // namespace ombrelix
