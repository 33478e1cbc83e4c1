import QtQuick
import Talvo

// Opens an import's preview when its file starts to be read, wherever it
// was started from (a sheet, a drop, Ctrl+I); tells its outcome in the
// message area (a failure as the error channel raised it, taken from there
// so no bubble repeats it) and, once works were written, reads every list
// again. The root window holds one.
Connections {
    target: ImportProvider

    function onStarted() {
        const top = Navigator.stack ? Navigator.stack.currentItem : null
        if (Navigator.stack && !(top && top.objectName === "ImportView"))
            Navigator.pushNamed("/import")
    }

    function onFinished(written, message) {
        if (written)
            MediaProvider.reloadAll()
        if (Navigator.messageHost)
            Navigator.showMessage(message !== "" ? message : ErrorChannel.take())
    }
}
