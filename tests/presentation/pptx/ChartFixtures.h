#pragma once

#include "PackageBuilder.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace calvenne::test {

// Small charts, each showing what a chart's words come from: a column
// chart with a rich title, axis titles, percent ticks, data labels and a
// legend below; a line chart titled by its only series with labels above
// its points; a pie with its slices' names and shares and a legend beside
// it.
QByteArray barChartXml();
QByteArray lineChartXml();
QByteArray pieChartXml();

// A deck of one slide whose one shape is a chart frame (1 in from the
// slide's corner, 6 x 4 in) showing `chartXml` as /ppt/charts/chart1.xml;
// `themeOverrideColours` (as "<a:accent1>...</a:accent1>") make the chart
// part carry a theme override of those colours.
QByteArray chartDeck(const QByteArray &chartXml, const QByteArray &themeOverrideColours = {});

} // namespace calvenne::test
