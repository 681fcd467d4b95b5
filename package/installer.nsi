; The Windows installer: made by .ci/windows with makensis from the folder that `cmake --install` fills,
;   makensis -DVERSION=1.0 -DVERSION_NUMBERS=1.0.0.0 -DSTAGE=<that folder> -DUNINSTALL=<list> -DICON=<.ico>
;            -DOUTFILE=<installer> installer.nsi
; where the list holds a Delete line for each installed file and an RMDir line for each subfolder, deepest
; first. It installs for the user who runs it, without administrator rights, into the user's programs folder,
; adds a Start-menu entry (and, if asked, a desktop shortcut) that starts the program in the user's Documents
; folder (where SAVE writes the graph) and an uninstaller listed under Windows' installed apps. A copy installed
; before is removed first, by its own uninstaller. /S installs silently, /D=FOLDER elsewhere.
; Its pages: welcome (naming the copy it replaces), the notices of what it installs, the parts (the desktop
; shortcut is optional and off), the folder, the progress, and the end, which offers to start the program.

; 64-bit, like the program, and with Unicode names.
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel user

!define NAME "Elastic Pendulum"
!define PROGRAM "elastic-pendulum.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ElasticPendulum"
!define PUBLISHER "Elastic Pendulum developers"

Name "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${NAME}"
; Installing again offers the folder of the installed copy.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
; The footer of every page names the product, not the tool that made the installer.
BrandingText "${NAME} ${VERSION}"

; The installer file's properties.
VIProductVersion "${VERSION_NUMBERS}"
VIFileVersion "${VERSION_NUMBERS}"
VIAddVersionKey /LANG=1033 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${NAME} ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${PUBLISHER}; the libraries it ships: see NOTICES.txt"
VIAddVersionKey /LANG=1033 "OriginalFilename" "elastic-pendulum-${VERSION}-win64.exe"

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

; The copy installed before, if any: its version and folder.
Var InstalledVersion
Var InstalledFolder
Var ReplacedNote

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

!define MUI_WELCOMEPAGE_TITLE "Welcome to ${NAME} ${VERSION}"
!define MUI_WELCOMEPAGE_TEXT "This installs ${NAME} ${VERSION}, a simulator of a pendulum whose bob hangs on an \
elastic rope, for you alone: it needs no administrator rights.$\r$\n$\r$\n$ReplacedNote\
Click Next to continue."
!insertmacro MUI_PAGE_WELCOME

; The notices are read, not agreed to: the page moves on with Next.
!define MUI_PAGE_HEADER_TEXT "Notices"
!define MUI_PAGE_HEADER_SUBTEXT "${NAME} comes with libraries made by others."
!define MUI_LICENSEPAGE_TEXT_TOP "Their licences, which are installed with the program:"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "The same text is NOTICES.txt in the program's folder, and the full \
licences are in its folder $\"notices$\"."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\NOTICES.txt"

!define MUI_COMPONENTSPAGE_TEXT_TOP "Choose whether a desktop shortcut is made as well as the Start-menu \
entry. Click Next to continue."
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES

!define MUI_FINISHPAGE_TITLE "${NAME} ${VERSION} is installed"
!define MUI_FINISHPAGE_TEXT "Start it from the Start menu: $\"${NAME}$\". It works in your Documents \
folder, where SAVE writes the graph.$\r$\n$\r$\nClick Finish to close this window."
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Run ${NAME}"
!define MUI_FINISHPAGE_RUN_FUNCTION RunProgram
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  ReadRegStr $InstalledVersion HKCU "${UNINSTALL_KEY}" "DisplayVersion"
  ReadRegStr $InstalledFolder HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $InstalledFolder != ""
  ${AndIf} ${FileExists} "$InstalledFolder\Uninstall.exe"
    StrCpy $ReplacedNote "${NAME} $InstalledVersion is installed in $InstalledFolder: it is removed first, \
and this version takes its place.$\r$\n$\r$\n"
  ${Else}
    StrCpy $InstalledFolder ""
  ${EndIf}
FunctionEnd

; The program starts in the user's Documents folder, as from its Start-menu entry.
Function RunProgram
  SetOutPath "$DOCUMENTS"
  Exec '"$INSTDIR\${PROGRAM}"'
FunctionEnd

Section "!${NAME}" SectionProgram
  SectionIn RO
  SetShellVarContext current
  ; The copy installed before goes first, through its own uninstaller, which removes exactly the files it
  ; installed; _?= keeps it in place, so that this waits for it.
  ${If} $InstalledFolder != ""
    DetailPrint "Removing ${NAME} $InstalledVersion from $InstalledFolder"
    ExecWait '"$InstalledFolder\Uninstall.exe" /S _?=$InstalledFolder'
    Delete "$InstalledFolder\Uninstall.exe"
    RMDir "$InstalledFolder"
  ${EndIf}

  SetOutPath "$INSTDIR"
  File /r "${STAGE}/*"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  ; A shortcut works in the folder that is the output path when it is made: the user's Documents.
  SetOutPath "$DOCUMENTS"
  CreateShortCut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0 SW_SHOWNORMAL "" \
    "Simulate a pendulum on an elastic rope"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  ; The project has no web site: the entry's link opens the installed README.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "HelpLink" "$INSTDIR\README.txt"
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; The size Windows shows, in KiB.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section /o "Desktop shortcut" SectionDesktop
  SetShellVarContext current
  SetOutPath "$DOCUMENTS"
  CreateShortCut "$DESKTOP\${NAME}.lnk" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0 SW_SHOWNORMAL "" \
    "Simulate a pendulum on an elastic rope"
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\${NAME}.lnk"
  Delete "$DESKTOP\${NAME}.lnk"
  ; Only the files installed here: the folder may have been chosen with other files in it, which stay.
  !include "${UNINSTALL}"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
