// A run's record as comma-separated values that spreadsheets and Python's csv module read as they are:
// first one "name [unit],value" row each for the inputs, the time step and the results, then an empty row,
// then a header row of column names with their units and one row per refresh. Each largest plotted value is
// followed by the quantity it was reached on and when, and each row names the quantities plotted at it, so
// that the file holds true when the user chose other quantities during the run. The energies close each row,
// and the summary gives the total at release, its change over the run and the largest kinetic energy. Numbers
// have "." as the decimal point whatever the locale and as many digits as read back to the same double: l, m
// and k, held as 32-bit floats, are written as the double of the same value, which a double reader gets
// exactly. No field needs quoting.
#pragma once

#include "RunRecord.h"

#include <string>

std::string RunRecordCsv(const RunRecord& record);
