#include "modalaction.h"
#include "widgets/vxbuttons.h"
#include "widgets/vxmsgbox.h"
#include "widgets/workbenchtheme.h"

#include <QLabel>
#include <QLineEdit>
#include <QValidator>
#include <QtTest>

namespace {

QStringList labelTexts(QWidget *box)
{
    QStringList texts;
    const QList<QLabel *> labels = box->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        texts << label->text();
    }
    return texts;
}

} // namespace

class TestVxMsgBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void informWithoutTextIsCompactWithOneButton()
    {
        bool checked = false;
        whenModal<vxMsgBox>([&checked](vxMsgBox *box) {
            QVERIFY(box->property("compactMessageBox").toBool());
            QVERIFY(box->width() <= 560 && box->height() <= 320);
            QVERIFY(box->primaryButton()->isVisible());
            QVERIFY(!box->secondaryButton()->isVisible());
            QVERIFY(!box->messageLabel()->isVisible());
            QCOMPARE(box->titleLabel()->text(), QStringLiteral("标题"));
            QCOMPARE(box->primaryButton()->text(), QStringLiteral("知道了"));
            QCOMPARE(box->primaryButton()->objectName(), QStringLiteral("primaryButton"));
            checked = true;
            box->primaryButton()->click();
        });
        vxMsgBox::inform(nullptr, QStringLiteral("标题"), QString(), QStringLiteral("知道了"));
        QVERIFY(checked);
    }

    void confirmWithDanger_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("result");
        QTest::newRow("accept") << 0 << true;
        QTest::newRow("cancel") << 1 << false;
        QTest::newRow("escape") << 2 << false;
    }

    void confirmWithDanger()
    {
        QFETCH(int, how);
        QFETCH(bool, result);
        whenModal<vxMsgBox>([how](vxMsgBox *box) {
            QCOMPARE(box->primaryButton()->objectName(), QStringLiteral("dangerButton"));
            QCOMPARE(box->primaryButton()->text(), QStringLiteral("删除"));
            QCOMPARE(box->secondaryButton()->text(), QStringLiteral("保留"));
            QCOMPARE(box->messageLabel()->text(), QStringLiteral("确定删除？"));
            QVERIFY(box->messageLabel()->isVisible());
            if (how == 0) {
                box->primaryButton()->click();
            } else if (how == 1) {
                box->secondaryButton()->click();
            } else {
                QTest::keyClick(box, Qt::Key_Escape);
            }
        });
        QCOMPARE(vxMsgBox::confirm(nullptr, QStringLiteral("删除分组"),
                                   QStringLiteral("确定删除？"), QStringLiteral("删除"),
                                   QStringLiteral("保留"), true),
                 result);
    }

    void groupNameFormRetriesUntilTheValidatorAgrees()
    {
        int validations = 0;
        QStringList seen;
        whenModal<vxMsgBox>([](vxMsgBox *box) {
            QVERIFY(box->property("compactMessageBox").toBool());
            QLineEdit *edit = box->lineEdit(QStringLiteral("gpname"));
            QVERIFY(edit);
            QCOMPARE(edit->selectedText(), QStringLiteral("默认组"));
            QCOMPARE(edit->maxLength(), 8);
            QCOMPARE(edit->placeholderText(), QStringLiteral("请输入分组名称"));
            QVERIFY(labelTexts(box).contains(QStringLiteral("最多 8 个字符")));
            QVERIFY(!box->validationLabel()->isVisible());
            box->primaryButton()->click();
        });
        const auto validator = [&](const QMap<QString, QString> &values) {
            seen << values.value(QStringLiteral("gpname"));
            if (++validations == 1) {
                // Refused: the box opens again with the error; accept a second time.
                whenModal<vxMsgBox>([](vxMsgBox *box) {
                    QVERIFY(box->validationLabel()->isVisible());
                    QCOMPARE(box->validationLabel()->text(), QStringLiteral("输入有错误..."));
                    QCOMPARE(box->lineEdit(QStringLiteral("gpname"))->text(),
                             QStringLiteral("默认组"));
                    box->primaryButton()->click();
                });
                return false;
            }
            return true;
        };
        QVERIFY(promptForm(QStringLiteral("新建分组"), nullptr,
                           {{QStringLiteral("gpname"), QStringLiteral("名称"),
                             QStringLiteral("text"), QStringLiteral("默认组")},
                            {QStringLiteral("short")}},
                           validator));
        QCOMPARE(validations, 2);
        QCOMPARE(seen, QStringList({QStringLiteral("默认组"), QStringLiteral("默认组")}));
    }

    void cancelledFormIsFalse()
    {
        whenModal<vxMsgBox>([](vxMsgBox *box) { box->secondaryButton()->click(); });
        QVERIFY(!promptForm(QStringLiteral("t"), nullptr,
                            {{QStringLiteral("n"), QStringLiteral("N"), QStringLiteral("text")}},
                            [](const QMap<QString, QString> &) { return true; }));
    }

    void fieldsByType()
    {
        vxMsgBox box;
        box.addLineEdit(QStringLiteral("count"), QStringLiteral("数量"), QStringLiteral("integer"),
                        QStringLiteral("12"), false);
        box.addLineEdit(QStringLiteral("name"), QStringLiteral("名称"), QStringLiteral("text"),
                        QStringLiteral("abc"), true);
        box.addLineEdit(QStringLiteral("other"), QStringLiteral("其他"), QStringLiteral("colour"),
                        QStringLiteral("ignored"), false);
        QLineEdit *count = box.lineEdit(QStringLiteral("count"));
        count->clear();
        QTest::keyClicks(count, QStringLiteral("a"));
        QCOMPARE(count->text(), QString());
        QTest::keyClicks(count, QStringLiteral("-1"));
        QVERIFY(count->text() != QStringLiteral("-1"));
        QString negative = QStringLiteral("-1");
        int position = 0;
        QCOMPARE(count->validator()->validate(negative, position), QValidator::Invalid);
        count->setText(QStringLiteral("2147483647"));
        QVERIFY(count->hasAcceptableInput());
        QVERIFY(box.lineEdit(QStringLiteral("name"))->isReadOnly());
        QVERIFY(box.lineEdit(QStringLiteral("name"))->styleSheet().isEmpty());

        const QMap<QString, QString> expected = {
            {QStringLiteral("count"), QStringLiteral("2147483647")},
            {QStringLiteral("name"), QStringLiteral("abc")},
            {QStringLiteral("other"), QString()}};
        QCOMPARE(box.values(), expected);
        QCOMPARE(box.nextFreeRow(), 3);
    }

    void boxSitsOneThirdDownItsParentsWindow()
    {
        QWidget window;
        window.setGeometry(100, 100, 1200, 900);
        auto *inner = new QWidget(&window);
        inner->setGeometry(10, 10, 100, 100);
        vxMsgBox box(inner);
        box.addMessage(QStringLiteral("消息"), false);
        QCOMPARE(box.y() + box.height() / 2, 400);
        QCOMPARE(box.x() + box.width() / 2, 700);
    }

    // The themed box grows on its first show; it opens where it stays, centred over the window
    // and a third of the way down, in both themes.
    void aShownBoxIsCentredOverItsWindow_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("light") << int(WorkbenchTheme::Light);
        QTest::newRow("dark") << int(WorkbenchTheme::Dark);
    }

    void aShownBoxIsCentredOverItsWindow()
    {
        QFETCH(int, mode);
        WorkbenchTheme theme;
        theme.applyMode(WorkbenchTheme::ThemeMode(mode));
        QWidget window;
        window.setGeometry(770, 340, 360, 280);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QPoint centre;
        whenModal<vxMsgBox>([&centre](vxMsgBox *box) {
            centre = box->geometry().center();
            box->primaryButton()->click();
        });
        vxMsgBox::inform(&window, QStringLiteral("提示"),
                         QStringLiteral("分组名称不能为空，请输入 1 到 8 个字符的名称。"),
                         QStringLiteral("确定"));
        QVERIFY(qAbs(centre.x() - (770 + 360 / 2)) <= 1);
        QVERIFY(qAbs(centre.y() - (340 + 280 / 3)) <= 1);
        theme.applyMode(WorkbenchTheme::Light);
        qApp->setStyleSheet(QString());
    }

    void centredMessageIsAsTallAsItsWrappedText()
    {
        vxMsgBox box;
        box.setCompact(true);
        box.addLineEdit(QStringLiteral("gpname"), QStringLiteral("Group"), QStringLiteral("text"),
                        QStringLiteral("group1"), false);
        box.addMessage(QStringLiteral("Maximum 8 characters"), true);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QLabel *hint = nullptr;
        const QList<QLabel *> labels = box.findChildren<QLabel *>();
        for (QLabel *label : labels) {
            if (label->text() == QLatin1String("Maximum 8 characters")) {
                hint = label;
            }
        }
        QVERIFY(hint);
        QVERIFY(hint->alignment().testFlag(Qt::AlignHCenter));
        QVERIFY(hint->height() >= hint->heightForWidth(hint->width()));
    }

    void titleFollowsTheWindowTitle()
    {
        vxMsgBox box;
        QCOMPARE(box.titleLabel()->text(), QStringLiteral("提示"));
        box.setWindowTitle(QStringLiteral("  分组  "));
        QCOMPARE(box.titleLabel()->text(), QStringLiteral("分组"));
        QCOMPARE(box.accessibleName(), QStringLiteral("分组"));
        box.setWindowTitle(QStringLiteral(" "));
        QCOMPARE(box.titleLabel()->text(), QStringLiteral("提示"));
        box.showError(QStringLiteral("名称已存在"));
        QCOMPARE(box.validationLabel()->text(), QStringLiteral("名称已存在"));
        box.setConfirmButton(QStringLiteral("好"), false);
        QCOMPARE(box.primaryButton()->objectName(), QStringLiteral("primaryButton"));
    }
};

QTEST_MAIN(TestVxMsgBox)
#include "tst_vxmsgbox.moc"
