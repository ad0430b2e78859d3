; The pilot's installer and uninstaller (NSIS 3, modern pages). scripts/release.sh runs makensis
; on it with these defines:
;   PRODUCT_NSH  the product's facts from the CMake project (release/product.nsh.in)
;   FILES_NSH    the release's files, the same as the zip's (ForEachReleaseFile)
;   STAGE        the folder that holds them
;   OUTFILE      the installer to write
Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "${PRODUCT_NSH}"
!include "${FILES_NSH}"
!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT_NAME}"
!define UNINSTALLER "Uninstall.exe"
!define SETTINGS_FILE "Gondivar.ini"
!define START_MENU "$SMPROGRAMS\${PRODUCT_NAME}"

; The messages, one line each ($\r$\n: a new line in the box).
!define MSG_CLOSE_THEM "Close the simulator and the ${PRODUCT_NAME} camera controller (Gondivar.exe), then try again."
!define MSG_NOT_REGISTERED "The simulator's add-on list (exe.xml) could not be updated, so the simulator will not start the ${PRODUCT_NAME} camera controller by itself. With the Steam edition installed beside the boxed one, each edition has its own list: the message before names the one that failed.$\r$\n$\r$\nTo enter it by hand, run this from a command prompt:$\r$\n$\r$\n$\"$INSTDIR\Brantorel.exe$\" $\"$INSTDIR$\"$\r$\n$\r$\nEverything else is installed."
!define MSG_NOT_REMOVED "${PRODUCT_NAME} could not be taken out of the simulator's add-on list (exe.xml).$\r$\n$\r$\nRemove it by hand: in the file exe.xml in the folder Microsoft\FSX of your application data (and in the folder Microsoft\FSX-SE for the Steam edition installed beside the boxed one), delete the Launch.Addon element whose Name is Gondivar."

Name "${PRODUCT_NAME} ${PRODUCT_VERSION}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT_NAME} ${PRODUCT_VERSION}"
; The 32-bit Program Files: the simulator and its client library are 32-bit, and so are the
; programs. Installing again offers the folder of the installation before.
InstallDir "$PROGRAMFILES\${PRODUCT_NAME}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"

VIProductVersion "${PRODUCT_VERSION}.0"
VIFileVersion "${PRODUCT_VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT_NAME}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${PRODUCT_VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${PRODUCT_VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT_NAME} setup"
VIAddVersionKey /LANG=1033 "CompanyName" "${PRODUCT_PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${PRODUCT_COPYRIGHT}"

!define MUI_ABORTWARNING
; The database check runs as the pilot's own account, not with the installer's rights: it is to
; find what that account may not write. Started through the shell (RunKorvalenAsPilot).
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION RunKorvalenAsPilot
!define MUI_FINISHPAGE_RUN_TEXT "Check the aircraft database now (Korvalen)"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Show the pilot's guide"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}/LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; The first of fsx.exe and Gondivar.exe found among the running processes, in $R0; empty when
; neither runs. Both files are replaced or removed, and the simulator holds the launch list.
!macro RunningProgram un
Function ${un}RunningProgram
  StrCpy $R0 ""
  ; TH32CS_SNAPPROCESS; INVALID_HANDLE_VALUE on failure
  System::Call 'kernel32::CreateToolhelp32Snapshot(i 2, i 0) p .r1'
  ${If} $1 P= -1
    Return
  ${EndIf}
  ; PROCESSENTRY32W: dwSize (the struct's size, &l4), seven more 32-bit fields with the
  ; pointer-sized th32DefaultHeapID among them, then szExeFile.
  System::Call '*(&l4, i, i, p, i, i, i, i, i, &w260) p .r2'
  System::Call 'kernel32::Process32FirstW(p r1, p r2) i .r3'
  ${DoWhile} $3 <> 0
    System::Call '*$2(i, i, i, p, i, i, i, i, i, &w260 .r4)'
    ; StrCmp ignores letter case, as Windows does in file names.
    ${If} $4 == "fsx.exe"
    ${OrIf} $4 == "Gondivar.exe"
      StrCpy $R0 $4
      ${Break}
    ${EndIf}
    System::Call 'kernel32::Process32NextW(p r1, p r2) i .r3'
  ${Loop}
  System::Free $2
  System::Call 'kernel32::CloseHandle(p r1)'
FunctionEnd
!macroend
!insertmacro RunningProgram ""
!insertmacro RunningProgram "un."

; Refuses to go on beside the simulator or the controller: a message naming the program (none
; when silent), exit code 2.
!macro RefuseBesideRunningProgram un what
  Call ${un}RunningProgram
  ${If} $R0 != ""
    MessageBox MB_OK|MB_ICONSTOP "$R0 is running.$\r$\n$\r$\n${what} ${MSG_CLOSE_THEM}" /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
!macroend

; The installer runs elevated, and a program it starts inherits that. Explorer, the pilot's own
; shell, runs as the pilot without elevation: a program it opens does too.
Function RunKorvalenAsPilot
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\Korvalen.exe"'
FunctionEnd

Function .onInit
  !insertmacro RefuseBesideRunningProgram "" "${PRODUCT_NAME} cannot be installed while it runs."
FunctionEnd

Function un.onInit
  SetShellVarContext all
  !insertmacro RefuseBesideRunningProgram "un." "${PRODUCT_NAME} cannot be removed while it runs."
FunctionEnd

!macro InstallFile name
  !if "${name}" == "${SETTINGS_FILE}"
    ; The pilot's own settings stay when the add-on is installed again.
    SetOverwrite off
    File "${STAGE}/${name}"
    SetOverwrite on
  !else
    File "${STAGE}/${name}"
  !endif
!macroend

!macro RemoveFile name
  Delete "$INSTDIR\${name}"
!macroend

Section
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  !insertmacro ForEachReleaseFile InstallFile
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  CreateDirectory "${START_MENU}"
  CreateShortCut "${START_MENU}\Camera editor.lnk" "$INSTDIR\GondiVar Helper.exe"
  CreateShortCut "${START_MENU}\Aircraft database check.lnk" "$INSTDIR\Korvalen.exe"
  CreateShortCut "${START_MENU}\Pilot's guide.lnk" "$INSTDIR\README.txt"
  CreateShortCut "${START_MENU}\Uninstall ${PRODUCT_NAME}.lnk" "$INSTDIR\${UNINSTALLER}"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT_NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${PRODUCT_VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PRODUCT_PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${UNINSTALLER},0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0

  ; The registration enters the controller into the simulator's launch list, or points the
  ; entry of an installation before at this folder. The rest of the add-on works without it.
  ClearErrors
  ExecWait '"$INSTDIR\Brantorel.exe" "$INSTDIR"' $0
  ${If} ${Errors}
  ${OrIf} $0 != 0
    MessageBox MB_OK|MB_ICONEXCLAMATION "${MSG_NOT_REGISTERED}" /SD IDOK
  ${EndIf}
SectionEnd

Section Uninstall
  ClearErrors
  ExecWait '"$INSTDIR\Brantorel.exe" /remove' $0
  ${If} ${Errors}
  ${OrIf} $0 != 0
    MessageBox MB_OK|MB_ICONEXCLAMATION "${MSG_NOT_REMOVED}" /SD IDOK
  ${EndIf}

  ; Only the files this installer put there: the folder may hold the pilot's own.
  !insertmacro ForEachReleaseFile RemoveFile
  Delete "$INSTDIR\${UNINSTALLER}"

  Delete "${START_MENU}\Camera editor.lnk"
  Delete "${START_MENU}\Aircraft database check.lnk"
  Delete "${START_MENU}\Pilot's guide.lnk"
  Delete "${START_MENU}\Uninstall ${PRODUCT_NAME}.lnk"
  RMDir "${START_MENU}"

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ; Last, and only when empty.
  RMDir "$INSTDIR"
SectionEnd
