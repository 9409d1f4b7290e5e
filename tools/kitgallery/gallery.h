#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The windows of vantu-kitgallery, for trying the widget kit by hand. Every signal a page's
// widgets send is reported as one line on stdout ("<page> <what> [details]").
class Gallery : public QObject
{
    Q_OBJECT

public:
    using PageFactory = std::function<QWidget *(Gallery *)>;

    // Registers the standard pages.
    Gallery();

    QStringList pageNames() const;
    // Makes the page's window; nullptr for an unknown name.
    QWidget *createPage(const QString &name);

    // Writes one line to stdout at once.
    void report(const QString &page, const QString &what, const QString &details = QString());

    void addPage(const QString &name, PageFactory factory);

private:
    void registerKitPages();
    void registerDialogPages();
    void registerCommandPages();
    void registerHeaderPages();

    QStringList m_order;
    QHash<QString, PageFactory> m_pages;
};
