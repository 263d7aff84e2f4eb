; The uninstaller of lenscalc, uninstall.exe in the installation folder.
; It first looks for a running lenscalc.exe or lenscalc-cli.exe there. If
; one runs, "uninstall.exe /S" exits with status 3 and changes nothing (the
; programs, the Start-menu entry and the "Apps and features" entry all
; stay); run without /S it offers to close the window (and asks to end a
; running solver), and leaves everything as it is if the user cancels
; (status 1). Otherwise it writes the uninstalling part to the temporary
; folder, starts it and exits with status 0; that part removes the files,
; this program among them once it has ended, and the entry last, only when
; every file is gone.
;
; Built by makensis with these defines (the build does it):
;   VERSION   the program's version     ICON  lenscalc.ico
;   OUTFILE   the uninstaller to write
;   WIN64     (no value) for the 64-bit programs: the entry is in the
;             registry's 64-bit view
Unicode true
SetCompressor /SOLID lzma

!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "WinMessages.nsh"

!define PRODUCT "lenscalc"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define FORM_CLASS "LenscalcForm1"
!define EXIT_RUNNING 3
!define EXIT_LEFT_FILES 4

Name "${PRODUCT} ${VERSION}"
Caption "${PRODUCT} ${VERSION} Uninstall"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
RequestExecutionLevel admin
; This part shows no window of its own; /S, read from the command line,
; decides whether anything asks the user.
SilentInstall silent
Var quiet
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} uninstaller"
VIAddVersionKey "CompanyName" "lenscalc developers"
VIAddVersionKey "LegalCopyright" "lenscalc developers"

UninstPage uninstConfirm
UninstPage instfiles

; Sets $R0 to 1 when one of the programs in $INSTDIR runs: the window is
; open, or Windows refuses to open a program file for writing (a running
; program's file is locked), and to 0 otherwise.
!macro FindRunning un
Function ${un}FileLocked
  ${If} ${FileExists} "$INSTDIR\$R2"
    ClearErrors
    FileOpen $R3 "$INSTDIR\$R2" a
    ${If} ${Errors}
      StrCpy $R0 1
    ${Else}
      FileClose $R3
    ${EndIf}
  ${EndIf}
FunctionEnd

Function ${un}FindRunning
  StrCpy $R0 0
  FindWindow $R1 "${FORM_CLASS}"
  ${If} $R1 <> 0
    StrCpy $R0 1
    Return
  ${EndIf}
  StrCpy $R2 lenscalc.exe
  Call ${un}FileLocked
  StrCpy $R2 lenscalc-cli.exe
  Call ${un}FileLocked
FunctionEnd
!macroend
!insertmacro FindRunning ""
!insertmacro FindRunning "un."

Function un.onInit
!ifdef WIN64
  SetRegView 64
!endif
FunctionEnd

Function .onInit
  StrCpy $INSTDIR $EXEDIR
  ${GetParameters} $R5
  ClearErrors
  ${GetOptions} $R5 "/S" $R6
  ${If} ${Errors}
    StrCpy $quiet 0
  ${Else}
    StrCpy $quiet 1
  ${EndIf}
  ${Do}
    Call FindRunning
    ${If} $R0 = 0
      ${Break}
    ${EndIf}
    ${If} $quiet = 1
      SetErrorLevel ${EXIT_RUNNING}
      Quit
    ${EndIf}
    FindWindow $R1 "${FORM_CLASS}"
    ${If} $R1 <> 0
      MessageBox MB_OKCANCEL|MB_ICONEXCLAMATION \
        "${PRODUCT} is running. OK closes its window and uninstalls it; Cancel leaves it installed." \
        IDOK close
      SetErrorLevel 1
      Quit
    close:
      ; Every open window of the program, then a moment for it to end.
      ${Do}
        FindWindow $R1 "${FORM_CLASS}"
        ${If} $R1 = 0
          ${Break}
        ${EndIf}
        SendMessage $R1 ${WM_CLOSE} 0 0 /TIMEOUT=5000
        Sleep 200
      ${Loop}
      StrCpy $R4 0
      ${Do}
        Call FindRunning
        ${If} $R0 = 0
        ${OrIf} $R4 >= 25
          ${Break}
        ${EndIf}
        Sleep 200
        IntOp $R4 $R4 + 1
      ${Loop}
    ${Else}
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
        "A program of ${PRODUCT} in $INSTDIR is still running (lenscalc-cli.exe, perhaps). End it, then press Retry; Cancel leaves ${PRODUCT} installed." \
        IDRETRY again
      SetErrorLevel 1
      Quit
    again:
    ${EndIf}
  ${Loop}
FunctionEnd

Section
  WriteUninstaller "$TEMP\${PRODUCT}-uninstall.exe"
  ${If} $quiet = 1
    Exec '"$TEMP\${PRODUCT}-uninstall.exe" /S _?=$INSTDIR'
  ${Else}
    Exec '"$TEMP\${PRODUCT}-uninstall.exe" _?=$INSTDIR'
  ${EndIf}
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  ; A program started since the check keeps everything in place.
  Call un.FindRunning
  ${If} $R0 = 1
    SetErrorLevel ${EXIT_RUNNING}
    MessageBox MB_OK|MB_ICONEXCLAMATION "${PRODUCT} is running: nothing was uninstalled." /SD IDOK
    Goto done
  ${EndIf}
  ClearErrors
  Delete "$INSTDIR\lenscalc.exe"
  Delete "$INSTDIR\lenscalc-cli.exe"
  Delete "$INSTDIR\README.md"
  ; uninstall.exe ends right after starting this: wait for its file to be free.
  StrCpy $R4 0
  ${Do}
    ClearErrors
    Delete "$INSTDIR\uninstall.exe"
    ${IfNot} ${Errors}
    ${OrIf} $R4 >= 50
      ${Break}
    ${EndIf}
    Sleep 200
    IntOp $R4 $R4 + 1
  ${Loop}
  ${If} ${FileExists} "$INSTDIR\lenscalc.exe"
  ${OrIf} ${FileExists} "$INSTDIR\lenscalc-cli.exe"
  ${OrIf} ${FileExists} "$INSTDIR\uninstall.exe"
    ; Something could not be removed: the entry stays, so that the
    ; uninstall can be run again.
    SetErrorLevel ${EXIT_LEFT_FILES}
    MessageBox MB_OK|MB_ICONEXCLAMATION "Some files in $INSTDIR could not be removed." /SD IDOK
    Goto done
  ${EndIf}
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
done:
  ; This copy in the temporary folder goes when Windows next starts.
  Delete /REBOOTOK "$EXEPATH"
SectionEnd
