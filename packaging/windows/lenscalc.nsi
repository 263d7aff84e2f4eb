; The Windows installer of lenscalc: both programs and the README into
; Program Files, a Start-menu entry with the program's icon, the uninstaller
; (uninstall.nsi) and its entry in "Apps and features". "setup.exe /S" installs silently
; (and "/D=C:\some\folder", last, chooses the folder).
;
; Built by makensis with these defines (the build does it):
;   VERSION   the program's version, such as 0.1.0
;   WINDOW    lenscalc.exe       CLI  lenscalc-cli.exe
;   README    README.md          ICON lenscalc.ico
;   UNINSTALLER  uninstall.exe, built from uninstall.nsi
;   WIN64     (no value) for the 64-bit programs: into the 64-bit Program
;             Files, the entry in the registry's 64-bit view, and only on
;             64-bit Windows
;   OUTFILE   the installer to write
Unicode true
SetCompressor /SOLID lzma

!define PRODUCT "lenscalc"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
Icon "${ICON}"
!ifdef WIN64
!include "x64.nsh"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
!else
InstallDir "$PROGRAMFILES\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
!endif
RequestExecutionLevel admin
ShowInstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} installer"
VIAddVersionKey "CompanyName" "lenscalc developers"
VIAddVersionKey "LegalCopyright" "lenscalc developers"

!ifdef WIN64
Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_OK|MB_ICONSTOP "This is lenscalc for 64-bit Windows; use the 32-bit installer here." /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
  SetRegView 64
  ; An earlier installation's folder, as the 32-bit installer reads it.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  StrCmp $0 "" +2
  StrCpy $INSTDIR $0
FunctionEnd
!endif

Page directory
Page instfiles

Section "lenscalc"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "/oname=lenscalc.exe" "${WINDOW}"
  File "/oname=lenscalc-cli.exe" "${CLI}"
  File "/oname=README.md" "${README}"
  File "/oname=uninstall.exe" "${UNINSTALLER}"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\lenscalc.exe" "" "$INSTDIR\lenscalc.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "lenscalc developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\lenscalc.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd
