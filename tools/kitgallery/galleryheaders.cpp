#include "tools/kitgallery/gallery.h"

#include "widgets/winbuttons.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

// The pages of the three title-bar kinds, each on a window of its own.

namespace {

const QPoint pageOrigin(100, 100);
const QSize headerPageSize(480, 240);

// A window with a header on top. It refuses as many closes as asked, as the main window does
// while the phones' sessions are still stopping.
class HeaderPage : public QWidget
{
public:
    HeaderPage(Gallery *gallery, const QString &page, int refusals)
        : m_gallery(gallery)
        , m_page(page)
        , m_refusals(refusals)
    {
        setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        header = new WinButtons(this);
        layout->addWidget(header);
        auto *body = new QLabel(page, this);
        body->setAlignment(Qt::AlignCenter);
        layout->addWidget(body, 1);
        setGeometry(QRect(pageOrigin, headerPageSize));
        QObject::connect(header, &WinButtons::btnClick, gallery, [gallery, page](int type) {
            gallery->report(page, QStringLiteral("btnClick"), QString::number(type));
        });
        QObject::connect(header, &WinButtons::pinchange, gallery, [gallery, page](bool on) {
            gallery->report(page, QStringLiteral("pinchange"),
                            on ? QStringLiteral("true") : QStringLiteral("false"));
        });
    }

    WinButtons *header = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (m_refusals > 0) {
            --m_refusals;
            m_gallery->report(m_page, QStringLiteral("closeRefused"));
            event->ignore();
            return;
        }
        event->accept();
    }

private:
    Gallery *m_gallery;
    QString m_page;
    int m_refusals;
};

QWidget *toolHeaderPage(Gallery *gallery)
{
    auto *window = new HeaderPage(gallery, QStringLiteral("toolheader"), 0);
    window->header->setHeaderType(WinButtons::ToolHeader, QStringLiteral("Tool header"),
                                  QStringLiteral("gallery_tool"));
    return window;
}

QWidget *mainHeaderPage(Gallery *gallery)
{
    auto *window = new HeaderPage(gallery, QStringLiteral("mainheader"), 1);
    window->setWindowFlag(Qt::FramelessWindowHint);
    window->header->setHeaderType(WinButtons::MainHeader, QStringLiteral("Main header"), QString());
    return window;
}

QWidget *castHeaderPage(Gallery *gallery)
{
    auto *window = new HeaderPage(gallery, QStringLiteral("castheader"), 0);
    window->setWindowFlag(Qt::FramelessWindowHint);
    window->header->setHeaderType(WinButtons::CastHeader, QStringLiteral("Cast header"),
                                  QStringLiteral("form_indep"));
    return window;
}

} // namespace

void Gallery::registerHeaderPages()
{
    addPage(QStringLiteral("toolheader"), toolHeaderPage);
    addPage(QStringLiteral("mainheader"), mainHeaderPage);
    addPage(QStringLiteral("castheader"), castHeaderPage);
}
