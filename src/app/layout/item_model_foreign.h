#pragma once

// Names the item-model base class of the list models for the QML tools
// (qmllint), which otherwise know neither the type of
// MasonryWindowModel.sourceModel nor that a list model is a QObject.

#include <QAbstractItemModel>
#include <QtQml/qqml.h>

namespace talvo {

struct ItemModelForeign {
    Q_GADGET
    QML_FOREIGN(QAbstractItemModel)
    QML_ANONYMOUS
};

} // namespace talvo
