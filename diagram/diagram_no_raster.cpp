// A build without cairo: PNG and PDF are not drawn, every other form is.
#include "diagram/diagram_pictures.h"

namespace {

constexpr const char* kNoRaster = "this build draws no PNG or PDF (it was built without cairo)";

}  // namespace

bool DiagramDrawsPng() noexcept { return false; }
bool DiagramDrawsPdf() noexcept { return false; }

std::optional<std::string> DiagramPng(const DiagramLayout& /*layout*/, std::string& error) {
  error = kNoRaster;
  return std::nullopt;
}

std::optional<std::string> DiagramPdf(const DiagramLayout& /*layout*/, std::string& error) {
  error = kNoRaster;
  return std::nullopt;
}
