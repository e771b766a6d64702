// The pass over a part's markup before the XML reader reads it: it must
// count what the reader will see, no less (or the reader's quadratic cost
// comes back) and no more (or real parts are refused).
#include "MarkupCensus.h"

#include <QString>

#include <gtest/gtest.h>

namespace calvenne::drawingml {
namespace {

struct CensusCase {
    const char *name;
    const char *xml;
    qsizetype mostAttributes;
    bool documentType;
};

void PrintTo(const CensusCase &census, std::ostream *out)
{
    *out << census.name;
}

const CensusCase kCases[] = {
    {"CountsTheTagOfMostAttributesNamespacesIncluded",
     R"(<?xml version="1.0" encoding="UTF-8"?><a:r xmlns:a="urn:a" b="1"><a:e c='2' d = "3" e="4"/></a:r>)",
     3, false},
    {"QuotedValuesHoldNoAttributes", R"(<r a="x=1 > y='2'" b='say "=" >'/>)", 2, false},
    {"CommentsCdataAndInstructionsHoldNoTags",
     R"(<r><!-- <e a="1" b="2" c="3"/> --><![CDATA[<e a="1" b="2" c="3"/>]]><?pi <e a="1" b="2"/> ?><e a="1"/></r>)",
     1, false},
    {"EndTagsAndTextCountNothing", "<r>a = b &gt; c</r>", 0, false},
    {"DocumentTypeStopsThePass", R"(<!DOCTYPE r [<!ATTLIST r a CDATA "1">]><r a="1" b="2"/>)", 0,
     true},
    {"UnclosedQuoteEndsThePass", R"(<r a="1" b="2 c="3" d="4"><e/></r>)", 2, false},
};

class MarkupCensusTest : public testing::TestWithParam<CensusCase> {};

TEST_P(MarkupCensusTest, FindsWhatTheReaderWouldSeeInBytesAndInText)
{
    const CensusCase &expected = GetParam();
    const MarkupCensus inBytes = takeMarkupCensus(QByteArrayView(expected.xml));
    EXPECT_EQ(inBytes.mostAttributes, expected.mostAttributes);
    EXPECT_EQ(inBytes.documentType, expected.documentType);
    const QString text = QString::fromUtf8(expected.xml);
    const MarkupCensus inText = takeMarkupCensus(QStringView(text));
    EXPECT_EQ(inText.mostAttributes, expected.mostAttributes);
    EXPECT_EQ(inText.documentType, expected.documentType);
}

INSTANTIATE_TEST_SUITE_P(Markup, MarkupCensusTest, testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace calvenne::drawingml
