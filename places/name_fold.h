// The form in which city names are compared: what a person types on an
// English keyboard matches the list's own spelling. The fold lowers ASCII
// letters, takes each Latin letter with a mark to its plain letters
// ("Bogotá" "bogota", "Düsseldorf" "dusseldorf", "ß" "ss"), drops apostrophes
// and points ("Kazan’" "kazan", "Washington D.C." "washington dc"), reads
// dashes and brackets as spaces ("Winston-Salem" "winston salem") and runs of
// spaces as one. Letters of other scripts are kept as they are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orv::places {

// The folded form of a name in UTF-8 (bytes that are not UTF-8 are kept).
std::string fold_name(std::string_view name);

// The edit distance (insertions, deletions, substitutions of bytes) between
// two folded names, counted up to `limit`: any distance above it is
// returned as limit + 1.
std::size_t edit_distance(std::string_view a, std::string_view b, std::size_t limit);

}  // namespace orv::places
