// A run's record as comma-separated values that spreadsheets and Python's csv module read as they are:
// first one "name [unit],value" row each for the inputs, the time step and the results, then an empty row,
// then a header row of column names with their units and one row per refresh. Numbers have "." as the
// decimal point whatever the locale and as many digits as read back to the same value: the shortest that
// do, of a 32-bit float for l, m and k and of a double for everything else. No field needs quoting.
#pragma once

#include "RunRecord.h"

#include <string>

std::string RunRecordCsv(const RunRecord& record);
