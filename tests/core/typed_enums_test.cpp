/*
 * Checks that the label tables, the index-to-status conversion and the enum keys seen through Qt's
 * meta-object system agree on one numbering of the statuses, so that a stored number, a C++ value
 * and a key read from QML stand for the same status.
 */
#include "models/status_enum_qml.h"

#include <QMetaEnum>
#include <QVariantMap>

#include <gtest/gtest.h>

using namespace talvo;

namespace {

QList<QPair<int, QString>> pairs(const QVariantList &labels)
{
    QList<QPair<int, QString>> out;
    for (const QVariant &v : labels) {
        const QVariantMap m = v.toMap();
        out.append({m.value("status").toInt(), m.value("label").toString()});
    }
    return out;
}

} // namespace

TEST(TypedEnums, OneLabelTableForEveryStatus)
{
    const QList<QPair<int, QString>> all = {{0, "Terminée"}, {1, "En cours"}, {2, "Abandonnee"}, {3, "Envie"}};
    EXPECT_EQ(pairs(StatusLabels::all()), all);
    // mid(0, 3) keeps indexes 0 to 2, so the library table must be the start of the full one, in
    // the same order, without 3.
    EXPECT_EQ(pairs(StatusLabels::library()), all.mid(0, 3)) << "a library work is never desired";
    StatusLabels labels;
    for (const auto &[index, label] : all)
        EXPECT_EQ(labels.label(statusFromIndex(index)), label);
}

TEST(TypedEnums, KeysAreTheNamesQmlReads)
{
    // QML reaches an enum key only when it starts with a capital letter.
    const QMetaEnum status = QMetaEnum::fromType<StatusEnum>();
    EXPECT_EQ(status.keyToValue("Desired"), 3);
    EXPECT_EQ(status.keyToValue("Finished"), 0);
    const QMetaEnum order = QMetaEnum::fromType<OrderEnum>();
    EXPECT_EQ(order.keyToValue("Alphabetical"), 2);
    EXPECT_EQ(statusText(StatusEnum::InProgress), "StatusEnum.inProgress") << "the text form keeps its names";
}
