// The texts every front end shows for a command: the marker that stands in
// the unknown's place until a result replaces it, and the one-sentence
// answers to a problem with no solution.
#pragma once

// In the unknown's box from the start of a command until its result; a
// radius search that ends without a radius leaves it there.
inline constexpr const char* kUnknownMarker = "???";
// A distance search whose area no distance gives.
inline constexpr const char* kNoDistanceMessage = "No solution found";
// A radius search whose area exceeds the known circle.
inline constexpr const char* kNoRadiusMessage = "No solution";
