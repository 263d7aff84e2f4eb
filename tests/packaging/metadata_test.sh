#!/bin/sh
# The menu entry and the software-centre metadata pass their validators.
# Usage: metadata_test.sh DESKTOP_FILE METAINFO_FILE
set -u
desktop=$1
metainfo=$2
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null 2>&1 || {
    echo "SKIP: $tool is not installed (desktop-file-utils, appstream)"
    exit 77
  }
done
status=0
# desktop-file-validate exits 0 on hints too; a hint still means a fix.
report=$(desktop-file-validate "$desktop" 2>&1) || status=1
[ -z "$report" ] || { echo "$report"; status=1; }
appstreamcli validate --no-net --explain "$metainfo" || status=1
exit $status
