#include "layout/centered_flow.h"

#include <QQuickItem>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

using namespace talvo;

namespace {

struct Flow {
    std::unique_ptr<CenteredFlow> flow = std::make_unique<CenteredFlow>();
    std::vector<QQuickItem *> chips;

    Flow(qreal width, const std::vector<qreal> &widths)
    {
        flow->setWidth(width);
        flow->setSpacing(8);
        for (qreal w : widths) {
            auto *chip = new QQuickItem(flow.get());
            chip->setSize({w, 40});
            chips.push_back(chip);
        }
    }
    QPointF at(int i) const { return chips[std::size_t(i)]->position(); }
};

} // namespace

TEST(CenteredFlow, LinesAreFilledThenCentred)
{
    // 300 wide: 100 + 8 + 100 = 208 fits, a third (316) does not.
    Flow f(300, {100, 100, 100, 50});
    EXPECT_EQ(f.at(0), QPointF(46, 0));
    EXPECT_EQ(f.at(1), QPointF(154, 0));
    // Second line: 100 + 8 + 50 = 158, centred.
    EXPECT_EQ(f.at(2), QPointF(71, 48));
    EXPECT_EQ(f.at(3), QPointF(179, 48));
    EXPECT_EQ(f.flow->implicitHeight(), 88);
    EXPECT_EQ(f.flow->height(), 88);

    // Just wide enough for every chip on one line; then a chip wider than
    // the flow, alone on its line at the left.
    f.flow->setWidth(374);
    EXPECT_EQ(f.at(0), QPointF(0, 0));
    EXPECT_EQ(f.at(3), QPointF(324, 0));
    EXPECT_EQ(f.flow->implicitHeight(), 40);
    f.chips[1]->setWidth(500);
    EXPECT_EQ(f.at(0), QPointF(137, 0));
    EXPECT_EQ(f.at(1), QPointF(0, 48));
    EXPECT_EQ(f.at(2), QPointF(108, 96));
    EXPECT_EQ(f.flow->implicitHeight(), 136);
}

TEST(CenteredFlow, HiddenAndEmptyChildrenTakeNoRoom)
{
    Flow f(300, {100, 100, 0});
    EXPECT_EQ(f.at(0), QPointF(46, 0));
    EXPECT_EQ(f.flow->implicitHeight(), 40);
    f.chips[0]->setVisible(false);
    EXPECT_EQ(f.at(1), QPointF(100, 0));
    // A taller chip makes its line taller; one that goes frees its room.
    auto *tall = new QQuickItem(f.flow.get());
    tall->setSize({250, 60});
    EXPECT_EQ(tall->position(), QPointF(25, 48));
    EXPECT_EQ(f.flow->implicitHeight(), 108);
    delete tall;
    EXPECT_EQ(f.flow->implicitHeight(), 40);

    Flow empty(300, {});
    EXPECT_EQ(empty.flow->implicitHeight(), 0);
}
