#pragma once

#include <QString>
#include <QStringView>

namespace calvenne::pptx {

// A value as a spreadsheet's number format code shows it ("0.0", "#,##0",
// "0%", "$#,##0.00;[Red]-$#,##0.00", "General"): digits, decimals,
// thousands separators, percent, literal text and the sections for
// negative values and zero. Codes of dates and times, which charts of
// presentations rarely carry, show the value as "General" does.
QString formatChartNumber(double value, QStringView formatCode);

} // namespace calvenne::pptx
