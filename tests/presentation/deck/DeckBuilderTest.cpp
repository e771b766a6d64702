#include "DeckBuilder.h"
#include "AutomationError.h"

#include <gtest/gtest.h>

namespace calvenne::deck {
namespace {

TEST(DeckBuilderTest, RefusesTheShapeBeyondTheLimit)
{
    DeckBuilder builder;
    for (qsizetype i = 0; i < DeckLimits::kMaxShapes; ++i)
        builder.countShape();
    EXPECT_THROW(builder.countShape(), automation::AutomationError);
}

// A slide listed over and over is copied, and every copy counts with its
// members: a list naming one slide cannot make a deck of millions of shapes.
TEST(DeckBuilderTest, CountsTheShapesOfEveryCopyOfASlide)
{
    DeckBuilder builder;
    SlideModel slide;
    ShapeModel group;
    group.kind = ShapeModel::Kind::Group;
    group.children.resize(2);
    slide.shapes.push_back(group);
    builder.addSlide(slide);
    for (qsizetype i = 0; i < DeckLimits::kMaxShapes - 6; ++i)
        builder.countShape();
    builder.addCopyOfSlide(0);
    builder.addCopyOfSlide(0);
    EXPECT_THROW(builder.addCopyOfSlide(0), automation::AutomationError);
}

TEST(DeckBuilderTest, RefusesCopiesOfSlidesBeyondTheLimit)
{
    DeckBuilder builder;
    builder.addSlide(SlideModel());
    for (qsizetype i = 0; i < DeckLimits::kMaxSlideCopies; ++i)
        builder.addCopyOfSlide(0);
    EXPECT_THROW(builder.addCopyOfSlide(0), automation::AutomationError);
}

TEST(DeckBuilderTest, RefusesTextBeyondTheLimit)
{
    DeckBuilder builder;
    builder.countCharacters(DeckLimits::kMaxCharacters);
    EXPECT_THROW(builder.countCharacters(1), automation::AutomationError);
}

// Paragraphs and runs cost memory with their formatting even when empty,
// and copies of a slide or of a master's shapes copy them too.
TEST(DeckBuilderTest, RefusesParagraphsAndRunsBeyondTheLimitCopiesIncluded)
{
    TextBody body;
    body.paragraphs.resize(1);
    body.paragraphs[0].runs.resize(999); // a thousand pieces
    ShapeModel shape;
    shape.text = body;
    DeckBuilder builder;
    for (qsizetype i = 0; i < DeckLimits::kMaxTextPieces / 1000 - 1; ++i)
        builder.keepText(body);
    builder.countCopies({shape});
    EXPECT_THROW(builder.countCopies({shape}), automation::AutomationError);
}

TEST(DeckBuilderTest, ReadsGroupMembersDownToTheDepthLimitOnly)
{
    EXPECT_TRUE(DeckBuilder::readsMembersAt(DeckLimits::kMaxGroupDepth));
    EXPECT_FALSE(DeckBuilder::readsMembersAt(DeckLimits::kMaxGroupDepth + 1));
}

} // namespace
} // namespace calvenne::deck
