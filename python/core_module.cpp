// lenscalc._core: the C API over NumPy arrays (and, for the area, the fast
// path behind lenscalc_area taken two lenses at a time). The Python package
// (python/lenscalc/__init__.py) broadcasts the three inputs to one shape;
// here the elements are solved with the GIL released, split among threads
// for a large array, the answers written to a new float64 array, and the
// first refused element reported.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "geometry/fast_area.h"
#include "lenscalc/lenscalc.h"

namespace py = pybind11;

namespace {

using Solver = int (*)(double, double, double, double*);
using Explainer = int (*)(double, double, double, lenscalc_answer*);
// Two elements at once where both are quickly decided, nullopt for one
// that is not (the solver then answers it).
using PairSolver = std::array<std::optional<double>, 2> (*)(const DoubleLens&,
                                                            const DoubleLens&) noexcept;

struct Kernel {
  const char* name;
  Solver solve;
  Explainer explain;
  PairSolver pairs;
};
// The area's pairs are lenscalc_area's own fast path (geometry/fast_area.h),
// which it takes first: the same answers, two lenses in the time of one.
const Kernel kKernels[] = {
    {"area", lenscalc_area, lenscalc_area_answer, FastRoundedAreas},
    {"distance", lenscalc_distance, lenscalc_distance_answer, nullptr},
    {"radius", lenscalc_radius, lenscalc_radius_answer, nullptr},
};

using Input = py::array_t<double, py::array::forcecast>;

// The elements of arrays of one shape in C order, whatever their strides
// (a broadcast input has stride 0 along its repeated axes).
struct Walk {
  std::vector<py::ssize_t> shape;
  std::vector<py::ssize_t> strides[3];
  const char* base[3];
  bool contiguous = false;  // every input's elements one after another in C order

  // Whether each input's strides are those of a C-ordered array of `shape`
  // (an axis of length 1 may have any stride).
  bool AllContiguous() const {
    for (int i = 0; i < 3; ++i) {
      py::ssize_t step = sizeof(double);
      for (auto axis = static_cast<py::ssize_t>(shape.size()) - 1; axis >= 0; --axis) {
        const auto k = static_cast<std::size_t>(axis);
        if (shape[k] != 1 && strides[i][k] != step) return false;
        step *= shape[k];
      }
    }
    return true;
  }

  // The byte offsets of element n in each input.
  void OffsetsOf(py::ssize_t n, py::ssize_t offset[3]) const {
    for (int i = 0; i < 3; ++i) offset[i] = 0;
    for (auto axis = static_cast<py::ssize_t>(shape.size()) - 1; axis >= 0; --axis) {
      const auto k = static_cast<std::size_t>(axis);
      const py::ssize_t at = n % shape[k];
      n /= shape[k];
      for (int i = 0; i < 3; ++i) offset[i] += strides[i][k] * at;
    }
  }
  double Value(int i, const py::ssize_t offset[3]) const {
    double v = 0;
    std::memcpy(&v, base[i] + offset[i], sizeof v);
    return v;
  }
};

// The refused element n: NaN for it, and its index lowers first_bad.
void Refuse(py::ssize_t n, double* out, std::atomic<py::ssize_t>& first_bad) {
  out[n] = std::numeric_limits<double>::quiet_NaN();
  py::ssize_t seen = first_bad.load();
  while ((seen < 0 || n < seen) && !first_bad.compare_exchange_weak(seen, n)) {
  }
}

// SolveRange over inputs laid out one element after another: plain
// pointers, no index to carry, and a kernel's pairs two elements at a time.
void SolveContiguous(const Kernel& kernel, const Walk& walk, double* out, py::ssize_t begin,
                     py::ssize_t end, bool nan, std::atomic<py::ssize_t>& first_bad) {
  const auto at = [&walk](int i, py::ssize_t n) {
    double v = 0;
    std::memcpy(&v, walk.base[i] + n * static_cast<py::ssize_t>(sizeof v), sizeof v);
    return v;
  };
  // Whether element n was solved (or refused with errors="nan").
  const auto solve = [&](py::ssize_t n) {
    if (kernel.solve(at(0, n), at(1, n), at(2, n), &out[n]) == LENSCALC_OK) return true;
    Refuse(n, out, first_bad);
    return nan;
  };
  py::ssize_t n = begin;
  if (kernel.pairs) {
    for (; n + 1 < end; n += 2) {
      const std::array<std::optional<double>, 2> quick =
          kernel.pairs({at(0, n), at(1, n), at(2, n)}, {at(0, n + 1), at(1, n + 1), at(2, n + 1)});
      for (py::ssize_t k = 0; k < 2; ++k) {
        if (quick[static_cast<std::size_t>(k)]) {
          out[n + k] = *quick[static_cast<std::size_t>(k)];
        } else if (!solve(n + k)) {
          return;
        }
      }
    }
  }
  for (; n < end; ++n) {
    if (!solve(n)) return;
  }
}

// Solves elements begin to end into out; NaN for a refused one, whose
// index lowers first_bad. Without `nan` it stops at its first refusal
// (every element before the first refused one overall is still solved).
void SolveRange(const Kernel& kernel, const Walk& walk, double* out, py::ssize_t begin,
                py::ssize_t end, bool nan, std::atomic<py::ssize_t>& first_bad) {
  if (walk.contiguous) return SolveContiguous(kernel, walk, out, begin, end, nan, first_bad);
  const auto ndim = walk.shape.size();
  std::vector<py::ssize_t> index(ndim, 0);
  py::ssize_t offset[3];
  walk.OffsetsOf(begin, offset);
  for (py::ssize_t rest = begin, axis = static_cast<py::ssize_t>(ndim) - 1; axis >= 0; --axis) {
    const auto k = static_cast<std::size_t>(axis);
    index[k] = rest % walk.shape[k];
    rest /= walk.shape[k];
  }
  for (py::ssize_t n = begin; n < end; ++n) {
    double answer = 0;
    if (kernel.solve(walk.Value(0, offset), walk.Value(1, offset), walk.Value(2, offset),
                     &answer) != LENSCALC_OK) {
      Refuse(n, out, first_bad);
      if (!nan) return;
    } else {
      out[n] = answer;
    }
    // The next index in C order, and the offsets with it.
    for (auto axis = static_cast<py::ssize_t>(ndim) - 1; axis >= 0; --axis) {
      const auto k = static_cast<std::size_t>(axis);
      for (int i = 0; i < 3; ++i) offset[i] += walk.strides[i][k];
      if (++index[k] < walk.shape[k]) break;
      for (int i = 0; i < 3; ++i) offset[i] -= walk.strides[i][k] * walk.shape[k];
      index[k] = 0;
    }
  }
}

// Below this many elements a thread is not worth starting.
constexpr py::ssize_t kElementsPerThread = 1 << 14;

py::array Apply(int kernel_index, const Input& a, const Input& b, const Input& c, bool nan,
                int threads) {
  if (kernel_index < 0 || kernel_index > 2) throw py::value_error("no such kernel");
  const Kernel& kernel = kKernels[kernel_index];
  const py::ssize_t ndim = a.ndim();
  const Input* inputs[3] = {&a, &b, &c};
  Walk walk;
  for (const Input* in : inputs) {
    if (in->ndim() != ndim) throw py::value_error("the inputs differ in shape");
  }
  for (py::ssize_t axis = 0; axis < ndim; ++axis) {
    walk.shape.push_back(a.shape(axis));
    for (const Input* in : inputs) {
      if (in->shape(axis) != a.shape(axis)) throw py::value_error("the inputs differ in shape");
    }
  }
  for (int i = 0; i < 3; ++i) {
    walk.base[i] = reinterpret_cast<const char*>(inputs[i]->data());
    for (py::ssize_t axis = 0; axis < ndim; ++axis)
      walk.strides[i].push_back(inputs[i]->strides(axis));
  }
  walk.contiguous = walk.AllContiguous();
  py::array_t<double> out(walk.shape);
  double* answers = out.mutable_data();
  const py::ssize_t count = out.size();
  std::atomic<py::ssize_t> first_bad{-1};
  {
    py::gil_scoped_release release;
    const py::ssize_t most = std::max<py::ssize_t>(1, count / kElementsPerThread);
    const py::ssize_t parts = std::clamp<py::ssize_t>(threads, 1, most);
    if (parts == 1) {
      SolveRange(kernel, walk, answers, 0, count, nan, first_bad);
    } else {
      std::vector<std::thread> workers;
      for (py::ssize_t p = 0; p < parts; ++p) {
        workers.emplace_back(SolveRange, std::cref(kernel), std::cref(walk), answers,
                             count * p / parts, count * (p + 1) / parts, nan, std::ref(first_bad));
      }
      for (std::thread& worker : workers) worker.join();
    }
  }
  const py::ssize_t bad = first_bad.load();
  if (bad >= 0 && !nan) {
    // The refused element again, for its reason.
    py::ssize_t offset[3];
    walk.OffsetsOf(bad, offset);
    const double v[3] = {walk.Value(0, offset), walk.Value(1, offset), walk.Value(2, offset)};
    lenscalc_answer answer{};
    const int status = kernel.explain(v[0], v[1], v[2], &answer);
    std::string where = std::string(kernel.name) + "(";
    for (int i = 0; i < 3; ++i) {
      where += py::repr(py::float_(v[i])).cast<std::string>();
      where += i < 2 ? ", " : ")";
    }
    throw py::value_error(where + ": " +
                          (*answer.reason ? answer.reason : lenscalc_message(status)) +
                          " (status " + std::to_string(status) + ")");
  }
  return out;
}

py::dict Figures(int status, const lenscalc_diagram& g) {
  if (status != LENSCALC_OK) {
    throw py::value_error(std::string(g.reason) + " (status " + std::to_string(status) + ")");
  }
  py::list circles, regions;
  for (int i = 0; i < g.set_count; ++i)
    circles.append(py::make_tuple(g.circles[i].x, g.circles[i].y, g.circles[i].r));
  for (int i = 0; i < g.region_count; ++i)
    regions.append(py::make_tuple(g.regions[i].sets, g.regions[i].asked, g.regions[i].fitted));
  py::dict out;
  out["circles"] = circles;
  out["regions"] = regions;
  out["diag_error"] = g.diag_error;
  out["stress"] = g.stress;
  return out;
}

py::dict Diagram2(double a, double b, double overlap) {
  lenscalc_diagram g{};
  const int status = lenscalc_diagram2(a, b, overlap, &g);
  return Figures(status, g);
}

py::dict Diagram3(const std::array<double, 7>& disjoint) {
  lenscalc_diagram g{};
  int status = 0;
  {
    py::gil_scoped_release release;
    status = lenscalc_diagram3(disjoint.data(), &g);
  }
  return Figures(status, g);
}

}  // namespace

PYBIND11_MODULE(_core, m) {
  m.doc() = "lenscalc's C API over NumPy arrays (use the lenscalc package)";
  m.def("apply", &Apply, py::arg("kernel"), py::arg("a"), py::arg("b"), py::arg("c"),
        py::arg("nan"), py::arg("threads"));
  m.attr("cores") = std::max(1U, std::thread::hardware_concurrency());
  m.def("diagram2", &Diagram2);
  m.def("diagram3", &Diagram3);
  m.attr("AREA") = 0;
  m.attr("DISTANCE") = 1;
  m.attr("RADIUS") = 2;
  m.attr("version") = lenscalc_version();
}
