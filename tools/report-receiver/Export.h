#pragma once
// The stored reports written out for the maker's own tools: text, CSV or JSON lines.
#include "tools/report-receiver/ReportStore.h"

#include <optional>
#include <string>
#include <vector>

namespace bm::receiver {

enum class ExportFormat { Text, Csv, Jsonl };

std::optional<ExportFormat> exportFormatNamed(const std::string& name);

// A --since value: a date (2026-12-22) or a UTC time as stored (2026-12-22T10:00:00Z,
// with or without milliseconds); the form compared with received_at, or none when malformed.
std::optional<std::string> sinceValue(const std::string& value);

// One CSV cell: quoted when it holds a comma, quote or line break; a cell a spreadsheet would
// run as a formula (starting with = + - @, a tab or a carriage return) gets a leading ' and
// quotes, so it is shown as text.
std::string csvCell(const std::string& value);

std::string formatReports(const std::vector<Report>& reports, ExportFormat format);

} // namespace bm::receiver
