/*
 * Turns a slide's text field into what it shows: the slide number, the footer text, or the date,
 * taken from the fixed date in the settings or from `now` in one of thirteen US English formats
 * chosen by number.
 */
#include "FieldText.h"

#include <QLocale>

#include <array>

namespace calvenne::render {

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
    // Any number outside 0 to 12 falls back to the first pattern, so format 13 or -1 prints as
    // M/d/yyyy.
    const char *pattern =
        format >= 0 && format < int(formats.size()) ? formats[std::size_t(format)] : formats[0];
    // A fixed US English locale keeps month names and AM/PM the same whatever the user's locale
    // is.
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(when, QString::fromLatin1(pattern));
}

} // namespace

QString fieldText(deck::TextRun::Field field, int slideNumber, const deck::HeaderFooter &settings,
                  const QDateTime &now)
{
    switch (field) {
    case deck::TextRun::Field::SlideNumber: return QString::number(slideNumber);
    case deck::TextRun::Field::Date:
    case deck::TextRun::Field::Time:
        // Date and Time fields share one text, and a fixed date wins over the clock.
        return settings.fixedDate ? *settings.fixedDate : formatted(now, settings.dateFormat);
    case deck::TextRun::Field::Footer: return settings.footerText;
    case deck::TextRun::Field::Header:
    // Header and None break out to the empty string below.
    case deck::TextRun::Field::None: break;
    }
    return {};
}

} // namespace calvenne::render
