; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer: makensis -DVERSION=... -DSTAGE=<folder of the files> -DFILES=<list>
; -DOUTFILE=<setup.exe> zestawnik.nsi. It installs for the current user alone, without
; administrator rights, into %LOCALAPPDATA%\Programs\Zestawnik. The list FILES names each file of
; STAGE once (see cmake/WindowsPackage.cmake), so the installer puts exactly those files there and
; the uninstaller removes exactly those.

; The 64-bit stub: the 32-bit default does not run where Windows (or Wine) has no 32-bit part.
Target amd64-unicode
Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zestawnik"
; The Start menu's folder: the window program and its guide.
!define MENU "$SMPROGRAMS\Zestawnik"

Name "Zestawnik"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Zestawnik"
BrandingText "Zestawnik ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "Zestawnik"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Instalator programu Zestawnik"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "GPL-3.0-or-later"

!include MUI2.nsh
!include FileFunc.nsh

!define MUI_FINISHPAGE_NOAUTOCLOSE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Polish"

; A file by its path in STAGE, which is its path in $INSTDIR too.
!macro PutFile NAME
    File "/oname=${NAME}" "${STAGE}\${NAME}"
!macroend
!macro RemoveFile NAME
    Delete "$INSTDIR\${NAME}"
!macroend
!macro MakeFolder NAME
    CreateDirectory "$INSTDIR\${NAME}"
!macroend
; Only when empty, as the install folder.
!macro RemoveFolder NAME
    RMDir "$INSTDIR\${NAME}"
!macroend
!include "${FILES}"

Section
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    !insertmacro ZestawnikFolders MakeFolder
    !insertmacro ZestawnikFiles PutFile
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateDirectory "${MENU}"
    CreateShortcut "${MENU}\Zestawnik.lnk" "$INSTDIR\zestawnik.exe"
    CreateShortcut "${MENU}\Podręcznik.lnk" "$INSTDIR\Podrecznik.html"

    ; The entry in the list of installed programs, the current user's alone.
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Zestawnik"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Zestawnik"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    !insertmacro ZestawnikFiles RemoveFile
    !insertmacro ZestawnikFolders RemoveFolder
    Delete "$INSTDIR\uninstall.exe"
    Delete "${MENU}\Zestawnik.lnk"
    Delete "${MENU}\Podręcznik.lnk"
    RMDir "${MENU}"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ; Only when empty: whatever the user put there stays.
    RMDir "$INSTDIR"
SectionEnd
