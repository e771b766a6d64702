#include "FontMapper.h"

#include "SymbolFonts.h"
#include "SystemFontSubstitutes.h"

#include <QHash>

namespace calvenne::render {

namespace {

const QString kSans = QStringLiteral("Liberation Sans");
const QString kSerif = QStringLiteral("Liberation Serif");
const QString kMono = QStringLiteral("Liberation Mono");
// For the faces that have no metric-compatible stand-in, the faces the
// system's font configuration puts in their place, as other programs on it
// draw them: the wide DejaVu faces are near Verdana's and Tahoma's widths.
const QString kOtherSans = QStringLiteral("DejaVu Sans");
const QString kOtherSerif = QStringLiteral("DejaVu Serif");
const QString kOtherMono = QStringLiteral("DejaVu Sans Mono");
const QString kCjkSans = QStringLiteral("Noto Sans CJK SC");
const QString kCjkSerif = QStringLiteral("Noto Serif CJK SC");

// Office font names (case-folded) and their stand-ins; any other name
// takes kOtherSans.
const QHash<QString, QString> &substitutes()
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> names;
        const auto add = [&](std::initializer_list<const char16_t *> from, const QString &to) {
            for (const char16_t *name : from)
                names.insert(QString::fromUtf16(name).toCaseFolded(), to);
        };
        add({u"Arial", u"Helvetica"}, kSans);
        add({u"Times New Roman", u"Times"}, kSerif);
        add({u"Courier New", u"Courier"}, kMono);
        add({u"Calibri", u"Calibri Light"}, QStringLiteral("Carlito"));
        add({u"Cambria"}, QStringLiteral("Caladea"));
        add({u"Georgia", u"Garamond", u"Palatino Linotype", u"Palatino", u"Constantia",
             u"MS Serif"},
            kOtherSerif);
        add({u"Consolas", u"Lucida Sans Typewriter", u"Monaco"}, kOtherMono);
        add({u"SimSun",    u"宋体",         u"NSimSun",         u"新宋体",      u"SimSun-ExtB",
             u"FangSong",  u"仿宋",         u"FangSong_GB2312", u"仿宋_GB2312", u"KaiTi",
             u"楷体",      u"KaiTi_GB2312", u"楷体_GB2312",     u"STSong",      u"华文宋体",
             u"MingLiU",   u"PMingLiU",     u"新細明體",        u"細明體",      u"MS Mincho",
             u"ＭＳ 明朝", u"MS PMincho",   u"ＭＳ Ｐ明朝",     u"Batang",      u"바탕"},
            kCjkSerif);
        add({u"Microsoft YaHei",
             u"微软雅黑",
             u"SimHei",
             u"黑体",
             u"YouYuan",
             u"幼圆",
             u"STXihei",
             u"华文细黑",
             u"STHeiti",
             u"华文黑体",
             u"Microsoft JhengHei",
             u"微軟正黑體",
             u"MS Gothic",
             u"ＭＳ ゴシック",
             u"MS PGothic",
             u"ＭＳ Ｐゴシック",
             u"Meiryo",
             u"メイリオ",
             u"Gulim",
             u"굴림",
             u"Dotum",
             u"돋움",
             u"Malgun Gothic",
             u"맑은 고딕",
             u"DengXian",
             u"等线"},
            kCjkSans);
        return names;
    }();
    return table;
}

bool isSerif(const QString &family)
{
    return family == kSerif || family == QStringLiteral("Caladea") || family == kOtherSerif
           || family == kCjkSerif;
}

} // namespace

QStringList FontMapper::familiesFor(const QString &name, const QString &eastAsianName)
{
    // Our metric-compatible faces come first (the system would give
    // Helvetica and Times the URW faces, whose line heights differ from the
    // Liberation ones other programs here draw them with), then the system's
    // own substitutes for the family (Nimbus Sans Narrow for Arial Narrow,
    // P052 for Palatino Linotype), then the rest of our table, the generic
    // face last. Symbol fonts keep the generic face their characters were
    // turned to Unicode for.
    const QString tabled = substitutes().value(name.trimmed().toCaseFolded(), kOtherSans);
    const bool ours = tabled == kSans || tabled == kSerif || tabled == kMono
                      || tabled == QStringLiteral("Carlito") || tabled == QStringLiteral("Caladea")
                      || tabled == kCjkSans || tabled == kCjkSerif
                      || SymbolFonts::isSymbolFont(name.trimmed());
    const QString system = ours ? QString() : systemSubstitute(name);
    const QString latin = system.isEmpty() ? tabled : system;
    QString chinese = substitutes().value(eastAsianName.trimmed().toCaseFolded());
    if (chinese != kCjkSans && chinese != kCjkSerif)
        chinese = isSerif(tabled) ? kCjkSerif : kCjkSans;
    return {latin, chinese};
}

void FontMapper::setFamilies(QFont &font, const QString &name, const QString &eastAsianName)
{
    const QStringList families = familiesFor(name, eastAsianName);
    font.setFamilies(families);
    font.setStyleHint(families.value(1) == kCjkSerif ? QFont::Serif : QFont::SansSerif);
}

QChar FontMapper::bulletCharacter(QChar character, const QString &font)
{
    return SymbolFonts::toUnicode(character, font);
}

} // namespace calvenne::render
