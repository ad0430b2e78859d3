; The pilot's installer and uninstaller (NSIS 3, modern pages). scripts/release.sh runs makensis
; on it with these defines:
;   PRODUCT_NSH  the product's facts from the CMake project (release/product.nsh.in)
;   FILES_NSH    the release's files, the same as the zip's (ForEachReleaseFile)
;   STAGE        the folder that holds them
;   OUTFILE      the installer to write
;
; The add-on is installed for the account that runs the installer, with that account's rights
; alone: Windows asks for no administrator. The launch list, the settings, the database check's
; findings and the working files all belong to the account that flies; an installer that ran as
; an administrator would enter the controller into the administrator's launch list, and so would
; every program it starts. Another account on the same PC runs the installer itself.
Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "${PRODUCT_NSH}"
!include "${FILES_NSH}"
!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT_NAME}"
!define UNINSTALLER "Uninstall.exe"
!define SETTINGS_FILE "Gondivar.ini"
!define KEYS_FILE "Gondivar-keys.ini"
!define START_MENU "$SMPROGRAMS\${PRODUCT_NAME}"
; The exit code when an installation for all users, made by an earlier version, stays.
!define EXIT_EARLIER_STAYS 3

; The messages ($\r$\n: a new line in the box).
!define MSG_CLOSE_THEM "Close the simulator and the ${PRODUCT_NAME} camera controller \
  (Gondivar.exe), then try again."
!define MSG_NOT_REGISTERED "The simulator's add-on list (exe.xml) could not be updated, so the \
  simulator will not start the ${PRODUCT_NAME} camera controller by itself. With the Steam \
  edition installed beside the boxed one, each edition has its own list: the message before \
  names the one that failed.$\r$\n$\r$\nTo enter it by hand, run this from a command \
  prompt:$\r$\n$\r$\n$\"$INSTDIR\Brantorel.exe$\" $\"$INSTDIR$\"$\r$\n$\r$\nEverything else \
  is installed."
!define MSG_NOT_REMOVED "${PRODUCT_NAME} could not be taken out of the simulator's add-on list \
  (exe.xml).$\r$\n$\r$\nRemove it by hand: in the file exe.xml in the folder Microsoft\FSX of \
  your application data (and in the folder Microsoft\FSX-SE for the Steam edition installed \
  beside the boxed one), delete the Launch.Addon element whose Name is Gondivar."
!define MSG_EARLIER "An earlier ${PRODUCT_NAME} is installed for all users of this PC, in \
  $R1.$\r$\n$\r$\nThis version is installed for your own account, and the earlier one is \
  removed first; your Gondivar.ini comes along. Windows asks for an administrator's consent \
  to remove it.$\r$\n$\r$\nOK removes it and goes on; Cancel stops, and nothing changes."
!define MSG_EARLIER_STAYS "The earlier ${PRODUCT_NAME} for all users of this PC, in $R1, was \
  not removed, so this version is not installed.$\r$\n$\r$\nRemove it first (its Start-menu \
  entry $\"Uninstall ${PRODUCT_NAME}$\" or the system's list of installed programs, with an \
  administrator's consent), then run this installer again."

Name "${PRODUCT_NAME} ${PRODUCT_VERSION}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT_NAME} ${PRODUCT_VERSION}"
; The account's own programs folder, which Windows gives every account and where its programs
; need no administrator (Program Files would). Installing again offers the folder of the
; installation before.
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT_NAME}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

VIProductVersion "${PRODUCT_VERSION}.0"
VIFileVersion "${PRODUCT_VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT_NAME}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${PRODUCT_VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${PRODUCT_VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT_NAME} setup"
VIAddVersionKey /LANG=1033 "CompanyName" "${PRODUCT_PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${PRODUCT_COPYRIGHT}"

!define MUI_ABORTWARNING
; Started by the installer, the database check runs as the account that installs, with its
; rights: the account that flies, whose aircraft files it is to find unwritable.
!define MUI_FINISHPAGE_RUN "$INSTDIR\Korvalen.exe"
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

Function .onInit
  SetShellVarContext current
  !insertmacro RefuseBesideRunningProgram "" "${PRODUCT_NAME} cannot be installed while it runs."
FunctionEnd

Function un.onInit
  SetShellVarContext current
  !insertmacro RefuseBesideRunningProgram "un." "${PRODUCT_NAME} cannot be removed while it runs."
FunctionEnd

; The folder of an installation for all users that an earlier version made, in $R1; empty when
; there is none. The installer is 32-bit, so it reads the registry's 32-bit view, as that one
; wrote it. An entry whose uninstaller has gone has nothing left to remove.
Function EarlierInstallation
  ReadRegStr $R1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R1 != ""
  ${AndIfNot} ${FileExists} "$R1\${UNINSTALLER}"
    StrCpy $R1 ""
  ${EndIf}
FunctionEnd

; A file of the pilot's in FOLDER, kept aside before the earlier installation is removed, and
; brought along into this one unless it has its own.
!macro KeepAside folder name
  ${If} ${FileExists} "${folder}\${name}"
    CopyFiles /SILENT "${folder}\${name}" "$PLUGINSDIR"
  ${EndIf}
!macroend
!macro BringAlong name
  ${If} ${FileExists} "$PLUGINSDIR\${name}"
  ${AndIfNot} ${FileExists} "$INSTDIR\${name}"
    CreateDirectory "$INSTDIR"
    CopyFiles /SILENT "$PLUGINSDIR\${name}" "$INSTDIR"
  ${EndIf}
!macroend

; Removes an installation for all users that an earlier version made, after the pilot agreed:
; two installations would show twice in the Start menu, and the earlier one's uninstaller would
; later take the controller's entry out of a launch list again. Its uninstaller needs an
; administrator, and the shell asks Windows for one; a program started directly would be
; refused. It runs from a copy, in place (_?=), so that it removes its own folder and this
; installer can wait for it. The pilot's settings and keys come along, unless this folder has
; its own.
Function RemoveEarlierInstallation
  Call EarlierInstallation
  StrCmp $R1 "" done
  MessageBox MB_OKCANCEL|MB_ICONINFORMATION "${MSG_EARLIER}" /SD IDOK IDOK remove
  SetErrorLevel ${EXIT_EARLIER_STAYS}
  Quit
remove:
  InitPluginsDir
  ; Kept aside: the earlier uninstaller deletes them with its files.
  !insertmacro KeepAside "$R1" "${SETTINGS_FILE}"
  !insertmacro KeepAside "$R1" "${KEYS_FILE}"
  CopyFiles /SILENT "$R1\${UNINSTALLER}" "$PLUGINSDIR\earlier-${UNINSTALLER}"
  DetailPrint "Removing the earlier installation in $R1"
  ExecShellWait "" "$PLUGINSDIR\earlier-${UNINSTALLER}" "/S _?=$R1"
  Delete "$PLUGINSDIR\earlier-${UNINSTALLER}"
  ; Refused at Windows' prompt, or beside a running program: its entry or uninstaller stays.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${OrIf} ${FileExists} "$R1\${UNINSTALLER}"
    MessageBox MB_OK|MB_ICONSTOP "${MSG_EARLIER_STAYS}" /SD IDOK
    SetErrorLevel ${EXIT_EARLIER_STAYS}
    Quit
  ${EndIf}
  !insertmacro BringAlong "${SETTINGS_FILE}"
  !insertmacro BringAlong "${KEYS_FILE}"
done:
FunctionEnd

; The pilot's own settings and keys stay when the add-on is installed again.
!macro InstallKeptFile name
  SetOverwrite off
  File "${STAGE}/${name}"
  SetOverwrite on
!macroend
!macro InstallFile name
  !if "${name}" == "${SETTINGS_FILE}"
    !insertmacro InstallKeptFile "${name}"
  !else if "${name}" == "${KEYS_FILE}"
    !insertmacro InstallKeptFile "${name}"
  !else
    File "${STAGE}/${name}"
  !endif
!macroend

!macro RemoveFile name
  Delete "$INSTDIR\${name}"
!macroend

Section
  Call RemoveEarlierInstallation
  SetOutPath "$INSTDIR"
  !insertmacro ForEachReleaseFile InstallFile
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  CreateDirectory "${START_MENU}"
  CreateShortCut "${START_MENU}\Camera editor.lnk" "$INSTDIR\GondiVar Helper.exe"
  CreateShortCut "${START_MENU}\Aircraft database check.lnk" "$INSTDIR\Korvalen.exe"
  CreateShortCut "${START_MENU}\Pilot's guide.lnk" "$INSTDIR\README.txt"
  CreateShortCut "${START_MENU}\Uninstall ${PRODUCT_NAME}.lnk" "$INSTDIR\${UNINSTALLER}"

  ; The account's own list of installed programs.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT_NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${PRODUCT_VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PRODUCT_PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${UNINSTALLER},0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0

  ; The registration enters the controller into the launch list of this account, or points
  ; the entry of an installation before at this folder. The rest of the add-on works without it.
  ClearErrors
  ExecWait '"$INSTDIR\Brantorel.exe" "$INSTDIR"' $0
  ${If} ${Errors}
  ${OrIf} $0 != 0
    MessageBox MB_OK|MB_ICONEXCLAMATION "${MSG_NOT_REGISTERED}" /SD IDOK
  ${EndIf}
SectionEnd

Section Uninstall
  ; The launch list of this account, the one the installer entered the controller into.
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

  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; Last, and only when empty.
  RMDir "$INSTDIR"
SectionEnd
