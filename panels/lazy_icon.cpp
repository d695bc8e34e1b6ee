#include "lazy_icon.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QMetaObject>
#include <QObject>
#include <QPainter>
#include <QVariant>

namespace fieldsmith {

namespace {
const char *const kIconFileProperty = "iconFile";

// Stands in for the icon of a file until something needs its pixels or sizes, then hands every
// request to that icon. It counts as null only without a file name: the files are our own.
class LazyIconEngine final : public QIconEngine {
public:
    explicit LazyIconEngine(QString file)
        : file_(std::move(file))
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    // An engine is asked in device pixels; QIcon's own pixmap() and actualSize() multiply by the
    // application's pixel ratio where high-DPI pixmaps are on, so the size is handed on divided.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap = loaded().pixmap(inLogicalPixels(size), mode, state);
        pixmap.setDevicePixelRatio(1.0);
        return pixmap;
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return loaded().actualSize(inLogicalPixels(size), mode, state) * iconPixelRatio();
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) const override
    {
        return loaded().availableSizes(mode, state);
    }

    QString iconName() const override { return loaded().name(); }

    QIconEngine *clone() const override
    {
        auto *copy = new LazyIconEngine(file_);
        copy->icon_ = icon_;
        return copy;
    }

    QString key() const override { return QStringLiteral("LazyIconEngine"); }

    void virtual_hook(int id, void *data) override
    {
        switch (id) {
        case QIconEngine::AvailableSizesHook: {
            auto &arg = *static_cast<QIconEngine::AvailableSizesArgument *>(data);
            arg.sizes = loaded().availableSizes(arg.mode, arg.state);
            break;
        }
        case QIconEngine::IsNullHook:
            // Asked before anything is drawn (menus lay out by it); the file is not read for it.
            *static_cast<bool *>(data) = file_.isEmpty();
            break;
        default:
            QIconEngine::virtual_hook(id, data);
        }
    }

private:
    static qreal iconPixelRatio()
    {
        return QCoreApplication::testAttribute(Qt::AA_UseHighDpiPixmaps) ? qGuiApp->devicePixelRatio() : 1.0;
    }

    static QSize inLogicalPixels(const QSize &size)
    {
        const qreal ratio = iconPixelRatio();
        return ratio == 1.0 ? size : QSize(qRound(size.width() / ratio), qRound(size.height() / ratio));
    }

    const QIcon &loaded() const
    {
        if (!read_) {
            icon_ = QIcon(file_);
            read_ = true;
        }
        return icon_;
    }

    QString file_;
    mutable QIcon icon_;
    mutable bool read_ = false;
};

void applyDeclaredIcon(QObject *object)
{
    const QVariant file = object->property(kIconFileProperty);
    if (!file.isValid())
        return;
    if (object->metaObject()->indexOfProperty("icon") < 0) {
        qWarning("%s names an icon but has none to show it", qPrintable(object->objectName()));
        return;
    }
    object->setProperty("icon", lazyIcon(file.toString()));
}
} // namespace

QIcon lazyIcon(const QString &file) { return QIcon(new LazyIconEngine(file)); }

void applyDeclaredIcons(QObject *root)
{
    applyDeclaredIcon(root);
    for (QObject *child : root->findChildren<QObject *>())
        applyDeclaredIcon(child);
}

} // namespace fieldsmith
