#include "FieldText.h"

#include <QLocale>

#include <array>

namespace calvenne {

namespace {

// The presentation program's numbered date and time formats, in English.
QString formatted(const QDateTime &when, int format)
{
    static const std::array<const char *, 13> formats = {
        "M/d/yyyy",     "dddd, MMMM d, yyyy", "d MMMM yyyy",
        "MMMM d, yyyy", "d-MMM-yy",           "MMMM yy",
        "MMM-yy",       "M/d/yy h:mm AP",     "M/d/yy h:mm:ss AP",
        "HH:mm",        "HH:mm:ss",           "h:mm AP",
        "h:mm:ss AP",
    };
    const char *pattern =
        format >= 0 && format < int(formats.size()) ? formats[std::size_t(format)] : formats[0];
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(when, QString::fromLatin1(pattern));
}

} // namespace

QString fieldText(TextRun::Field field, int slideNumber, const HeaderFooter &settings,
                  const QDateTime &now)
{
    switch (field) {
    case TextRun::Field::SlideNumber: return QString::number(slideNumber);
    case TextRun::Field::Date:
    case TextRun::Field::Time:
        return settings.fixedDate ? *settings.fixedDate : formatted(now, settings.dateFormat);
    case TextRun::Field::Footer: return settings.footerText;
    case TextRun::Field::Header:
    case TextRun::Field::None: break;
    }
    return {};
}

} // namespace calvenne
