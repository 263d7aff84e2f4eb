"""Builds lenscalc._core with CMake (target lenscalc_python) for pip.

The project's metadata is in pyproject.toml; this file only teaches
setuptools to build the extension through the repository's own CMake
build, which compiles the C API and the libraries below it.
"""

import os
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = Path(__file__).resolve().parent


class CMakeExtension(Extension):
    def __init__(self, name):
        super().__init__(name, sources=[])


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        build_dir = Path(self.build_temp).resolve() / "cmake"
        target = Path(self.get_ext_fullpath(ext.name)).resolve()
        configure = [
            "cmake", "-S", str(ROOT), "-B", str(build_dir), "-G", "Ninja",
            "-DCMAKE_BUILD_TYPE=Release", "-DLENSCALC_PYTHON=ON", "-DLENSCALC_GUI=OFF",
            "-DLENSCALC_TESTS=OFF", "-DLENSCALC_BENCHMARKS=OFF", "-DLENSCALC_CAIRO=OFF",
            f"-DPython3_EXECUTABLE={sys.executable}",
        ]
        subprocess.run(configure, check=True)
        jobs = str(os.cpu_count() or 1)
        subprocess.run(["cmake", "--build", str(build_dir), "--target", "lenscalc_python",
                        "-j", jobs], check=True)
        built = next((build_dir / "python").glob("_core*"))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, target)


# setuptools' own build folder is build-python/, clear of a CMake build in build/.
setup(
    ext_modules=[CMakeExtension("lenscalc._core")],
    cmdclass={"build_ext": CMakeBuild},
    options={"build": {"build_base": "build-python"}},
)
