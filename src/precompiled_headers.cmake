# Most of a Talvo source's compile time goes into parsing the same Qt and
# standard headers again; each library and test group parses them once,
# into a precompiled header, and its files start from it. The lists hold
# only heavy headers that the files using them include anyway: a source
# still includes what it uses (a build with -DTALVO_PCH=OFF checks that).
# Included by the main build and by the fuzz build.

option(TALVO_PCH "Precompile the heavy Qt and standard headers of each target" ON)

# What the data library, the use cases and their tests include: Qt Core
# and the standard library. Never a GUI, QML or Quick header (tests/data
# checks the data library's objects, precompiled headers included).
set(TALVO_PCH_CORE
    <algorithm> <functional> <memory> <optional>
    <QtCore/QByteArray> <QtCore/QDateTime> <QtCore/QDir> <QtCore/QFile> <QtCore/QFileInfo> <QtCore/QHash>
    <QtCore/QList> <QtCore/QObject> <QtCore/QSet> <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant>)

# The core library, its QML module (the C++ that qmlcachegen writes from the
# QML files includes the QML engine's headers) and what is built over it.
set(TALVO_PCH_QUICK ${TALVO_PCH_CORE}
    <QtCore/QPointer> <QtCore/QTimer> <QtCore/QUrl>
    <QtGui/QGuiApplication> <QtGui/QImage>
    <QtQml/QJSEngine> <QtQml/QJSValue> <QtQml/QQmlComponent> <QtQml/QQmlContext> <QtQml/QQmlEngine>
    <QtQml/qqmlprivate.h> <QtQml/qqmlregistration.h>
    <QtQuick/QQuickItem> <QtQuick/QQuickWindow>)

# Precompiles <headers> for <target>'s own sources.
function(talvo_precompile_headers target)
    if(TALVO_PCH)
        target_precompile_headers(${target} PRIVATE ${ARGN})
    endif()
endfunction()

# <target>'s sources start from the precompiled header of <donor>, built
# with the same compiler flags, instead of a header of their own.
function(talvo_reuse_precompiled_headers target donor)
    if(TALVO_PCH)
        target_precompile_headers(${target} REUSE_FROM ${donor})
    endif()
endfunction()
