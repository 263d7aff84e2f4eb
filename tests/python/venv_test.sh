#!/bin/sh
# The Python module as a new user gets it: a copy of the repository, a
# fresh virtual environment that sees Debian's NumPy and matplotlib, pip's
# offline build from the copy's root, and pytest from outside it.
# Usage: venv_test.sh SOURCE_DIR PYTHON
set -u
source_dir=$1
python=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for module in numpy pytest setuptools; do
  "$python" -c "import $module" 2>/dev/null || { echo "SKIP: $python has no $module"; exit 77; }
done
pkg-config --exists pybind11 2>/dev/null || [ -f /usr/lib/cmake/pybind11/pybind11Config.cmake ] ||
  { echo "SKIP: no pybind11-dev"; exit 77; }
mkdir "$scratch/src"
if git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
  git -C "$source_dir" ls-files -z | (cd "$source_dir" && xargs -0 cp --parents -t "$scratch/src")
else
  (cd "$source_dir" && tar --exclude='./build*' -cf - .) | (cd "$scratch/src" && tar -xf -)
fi
"$python" -m venv --system-site-packages "$scratch/venv" || exit 1
"$scratch/venv/bin/python" -m pip install -q --no-index --no-build-isolation "$scratch/src" \
  >"$scratch/pip.log" 2>&1 || { tail -n 40 "$scratch/pip.log"; exit 1; }
cd "$scratch" || exit 1
MPLBACKEND=Agg "$scratch/venv/bin/python" -m pytest -q -p no:cacheprovider "$scratch/src/tests/python"
