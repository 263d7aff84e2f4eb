// The ids of Form1's controls and its window class, which WM_COMMAND carries
// and which tools outside the program (tests, accessibility scripts) find
// the controls by: GetDlgItem(form, kPanel1), then GetDlgItem(panel, kR1Btn).
// StaticText1 and Panel1 are children of Form1, every other control a child
// of Panel1.
#pragma once

inline constexpr wchar_t kForm1Class[] = L"LenscalcForm1";

enum ControlId : int {
  kStaticText1 = 100,
  kPanel1,
  kImage1,
  kMemo1,
  kMemo2,
  kR1Btn,
  kDistBtn,
  kAreaBtn,
  kR2Btn,
  kAreaEdt,
  kDistEdt,
  kR1Edt,
  kR2Edt,
  kResolutionGrp,
  kAnimateBox,
  kFirstResolutionItem,  // then one id per item, in their order
};
