// lenscalc._core: the C API over NumPy arrays. The Python package
// (python/lenscalc/__init__.py) broadcasts the three inputs to one shape;
// here each element is solved with the GIL released, the answers written
// to a new float64 array, and the first refused element reported.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "lenscalc/lenscalc.h"

namespace py = pybind11;

namespace {

using Solver = int (*)(double, double, double, double*);
using Explainer = int (*)(double, double, double, lenscalc_answer*);

struct Kernel {
  const char* name;
  Solver solve;
  Explainer explain;
};
const Kernel kKernels[] = {
    {"area", lenscalc_area, lenscalc_area_answer},
    {"distance", lenscalc_distance, lenscalc_distance_answer},
    {"radius", lenscalc_radius, lenscalc_radius_answer},
};

using Input = py::array_t<double, py::array::forcecast>;

// Walks the elements of arrays of one shape in C order, whatever their
// strides (a broadcast input has stride 0 along its repeated axes).
struct Walk {
  std::vector<py::ssize_t> shape;
  std::vector<py::ssize_t> strides[3];
  const char* base[3];
};

py::array Apply(int kernel_index, const Input& a, const Input& b, const Input& c, bool nan) {
  const Kernel& kernel = kKernels[kernel_index];
  const py::ssize_t ndim = a.ndim();
  if (b.ndim() != ndim || c.ndim() != ndim) throw py::value_error("the inputs differ in shape");
  Walk walk;
  const Input* inputs[3] = {&a, &b, &c};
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
  py::array_t<double> out(walk.shape);
  double* answers = out.mutable_data();
  const py::ssize_t count = out.size();
  py::ssize_t first_bad = -1;
  {
    py::gil_scoped_release release;
    std::vector<py::ssize_t> index(static_cast<std::size_t>(ndim), 0);
    std::size_t offset[3] = {0, 0, 0};
    for (py::ssize_t n = 0; n < count; ++n) {
      const double x = *reinterpret_cast<const double*>(walk.base[0] + offset[0]);
      const double y = *reinterpret_cast<const double*>(walk.base[1] + offset[1]);
      const double z = *reinterpret_cast<const double*>(walk.base[2] + offset[2]);
      double answer = std::numeric_limits<double>::quiet_NaN();
      if (kernel.solve(x, y, z, &answer) != LENSCALC_OK) {
        answer = std::numeric_limits<double>::quiet_NaN();
        if (first_bad < 0) first_bad = n;
        if (!nan) break;
      }
      answers[n] = answer;
      // The next index in C order, and the offsets with it.
      for (py::ssize_t axis = ndim - 1; axis >= 0; --axis) {
        const auto k = static_cast<std::size_t>(axis);
        for (int i = 0; i < 3; ++i) offset[i] += static_cast<std::size_t>(walk.strides[i][k]);
        if (++index[k] < walk.shape[k]) break;
        for (int i = 0; i < 3; ++i)
          offset[i] -= static_cast<std::size_t>(walk.strides[i][k] * walk.shape[k]);
        index[k] = 0;
      }
    }
  }
  if (first_bad >= 0 && !nan) {
    // The refused element again, for its reason.
    std::vector<py::ssize_t> index(static_cast<std::size_t>(ndim));
    py::ssize_t rest = first_bad;
    std::size_t offset[3] = {0, 0, 0};
    for (py::ssize_t axis = ndim - 1; axis >= 0; --axis) {
      const auto k = static_cast<std::size_t>(axis);
      const py::ssize_t i_axis = rest % walk.shape[k];
      rest /= walk.shape[k];
      for (int i = 0; i < 3; ++i)
        offset[i] += static_cast<std::size_t>(walk.strides[i][k] * i_axis);
    }
    double v[3];
    for (int i = 0; i < 3; ++i) v[i] = *reinterpret_cast<const double*>(walk.base[i] + offset[i]);
    lenscalc_answer answer{};
    const int status = kernel.explain(v[0], v[1], v[2], &answer);
    const std::string where = std::string(kernel.name) + "(" +
                              py::repr(py::float_(v[0])).cast<std::string>() + ", " +
                              py::repr(py::float_(v[1])).cast<std::string>() + ", " +
                              py::repr(py::float_(v[2])).cast<std::string>() + ")";
    throw py::value_error(where + ": " +
                          (*answer.reason ? answer.reason : lenscalc_message(status)) +
                          " (status " + std::to_string(status) + ")");
  }
  return out;
}

py::dict Diagram2(double a, double b, double overlap) {
  lenscalc_diagram g{};
  const int status = lenscalc_diagram2(a, b, overlap, &g);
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

}  // namespace

PYBIND11_MODULE(_core, m) {
  m.doc() = "lenscalc's C API over NumPy arrays (use the lenscalc package)";
  m.def("apply", &Apply, py::arg("kernel"), py::arg("a"), py::arg("b"), py::arg("c"),
        py::arg("nan"));
  m.def("diagram2", &Diagram2);
  m.attr("AREA") = 0;
  m.attr("DISTANCE") = 1;
  m.attr("RADIUS") = 2;
  m.attr("version") = lenscalc_version();
}
