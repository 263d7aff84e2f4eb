#!/bin/sh
# imports_test.sh OBJDUMP FORMAT PROGRAM...
# Each program is a Windows executable of objdump's FORMAT (pei-i386 for
# 32-bit, pei-x86-64 for 64-bit Windows) whose imports
# are Windows' own DLLs only (it is linked statically), and the window is a
# GUI program, the solver a console one.
set -u
objdump=$1
format=$2
shift 2
# ole32 starts COM for the Windows Imaging Component, which draws the PNG.
allowed="advapi32.dll comctl32.dll gdi32.dll kernel32.dll msvcrt.dll ole32.dll shell32.dll user32.dll"
failures=0
for program in "$@"; do
  headers=$("$objdump" -p "$program") || { echo "cannot read $program"; exit 1; }
  name=$(basename "$program")
  echo "$headers" | grep -q "file format $format\$" || { echo "$name: not $format"; failures=$((failures + 1)); }
  case $name in
    lenscalc.exe) subsystem='(Windows GUI)' ;;
    *) subsystem='(Windows CUI)' ;;
  esac
  echo "$headers" | grep -q "Subsystem.*$subsystem" || { echo "$name: not $subsystem"; failures=$((failures + 1)); }
  dlls=$(echo "$headers" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
  echo "$name imports: $(echo $dlls)"
  for dll in $dlls; do
    case " $allowed " in
      *" $dll "*) ;;
      *) echo "$name: imports $dll, which is not one of Windows' own"; failures=$((failures + 1)) ;;
    esac
  done
done
exit $failures
