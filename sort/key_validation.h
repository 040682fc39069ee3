// Key validation: checks every key against the record format once the
// defaults are in, and applies /R.
#pragma once

#include "sort/sort_parameters.h"

namespace sort {

class Messages;

// For each key, in order: with fixed-length records, a key that begins at
// or beyond the record's end, or that extends past it with a given length,
// raises message 8, and an open length is cut to the record's end without a
// message; a field number where there are no fields, or beyond the count of
// newline-delimited fields, raises message 9. Each message sets
// `parameter_state` to kErrors. Then /R inverts every key's direction.
void validate_keys(SortParameters& parameters, Messages& messages);

}  // namespace sort
