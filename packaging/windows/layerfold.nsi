; The Windows installer: the zip's folder (layerfold.exe with data\ beside it)
; installed per user or for all users, with a Start-menu shortcut and an
; uninstaller listed in "Apps & features". Built by
; scripts/build-windows-installer.sh, which passes:
;   VERSION   the project's version
;   STAGE     the unpacked zip (a native path)
;   FILES     an include with the install commands of the files in STAGE
;   UNFILES   an include that removes exactly those files and their folders
;   OUTFILE   the setup program to write
;   ICON      res\layerfold.ico
; Command line: /S silent, /CurrentUser (the default) or /AllUsers, /D=FOLDER.
Unicode true
; The program is 64-bit only; a 64-bit installer also sees the 64-bit
; registry and Program Files without redirection.
Target amd64-unicode
SetCompressor /SOLID lzma

!ifndef PUBLISHER
  !define PUBLISHER "Layerfold"
!endif
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Layerfold"
!define SETTINGS_KEY "Software\Layerfold"

; Per user unless /AllUsers or the mode page says otherwise; all users needs
; an administrator, who is asked for elevation.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR Layerfold
!define MULTIUSER_USE_PROGRAMFILES64
; Where and how an earlier installation went, so that a new one replaces it.
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${SETTINGS_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME InstallLocation
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${SETTINGS_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME InstallMode
!define MULTIUSER_MUI
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

Name "Layerfold"
OutFile "${OUTFILE}"
BrandingText "Layerfold ${VERSION}"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=0 ProductName "Layerfold"
VIAddVersionKey /LANG=0 ProductVersion "${VERSION}"
VIAddVersionKey /LANG=0 FileVersion "${VERSION}"
VIAddVersionKey /LANG=0 FileDescription "Layerfold ${VERSION} setup"
VIAddVersionKey /LANG=0 CompanyName "${PUBLISHER}"
VIAddVersionKey /LANG=0 LegalCopyright "${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\layerfold.exe"

!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; The finish page's Exec starts the program in $OUTDIR, the install folder,
; where it finds data\.
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Layerfold"
  SetOutPath "$INSTDIR"
  !include "${FILES}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The shortcut's "start in" is the current output folder: the install
  ; folder, where the program finds data\.
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\Layerfold.lnk" "$INSTDIR\layerfold.exe" "" "$INSTDIR\layerfold.exe" 0

  ; SHCTX: HKCU per user, HKLM for all users (MultiUser's SetShellVarContext).
  WriteRegStr SHCTX "${SETTINGS_KEY}" InstallLocation "$INSTDIR"
  WriteRegStr SHCTX "${SETTINGS_KEY}" InstallMode "$MultiUser.InstallMode"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" DisplayName "Layerfold"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" Publisher "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\layerfold.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
  ; The mode is named so that the uninstaller cleans up the same context.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" NoModify 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" NoRepair 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" EstimatedSize "$0"
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\Layerfold.lnk"
  ; Only what was installed: files the user put in the folder stay, and so
  ; does the folder then.
  !include "${UNFILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  DeleteRegKey SHCTX "${SETTINGS_KEY}"
SectionEnd
