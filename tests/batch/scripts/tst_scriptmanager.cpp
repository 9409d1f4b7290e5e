#include "batch/scriptmanagerdialog.h"
#include "widgets/vxmsgbox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

// The script library window offscreen, over a folder of its own per test.
class TestScriptManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    QString folder() const { return m_dir->path(); }

    void writeFile(const QString &name, const QByteArray &content)
    {
        QFile file(QDir(folder()).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QByteArray readFile(const QString &name) const
    {
        QFile file(QDir(folder()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QStringList listed(const ScriptManagerDialog &dialog)
    {
        QStringList names;
        for (int row = 0; row < dialog.scriptList()->count(); ++row)
            names << dialog.scriptList()->item(row)->text();
        return names;
    }

    static QString status(const ScriptManagerDialog &dialog)
    {
        return dialog.statusLabel()->text();
    }
    static bool statusIsError(const ScriptManagerDialog &dialog)
    {
        return dialog.statusLabel()->property("error").toBool();
    }

    // Clicks the given button of the next modal box once it shows.
    static void answerNextBox(bool accept)
    {
        QTimer::singleShot(0, qApp, [accept] {
            auto *box = qobject_cast<vxMsgBox *>(QApplication::activeModalWidget());
            if (!box) {
                answerNextBox(accept);
                return;
            }
            if (accept)
                box->accept();
            else
                box->reject();
        });
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void validNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("40 units") << QString(40, QLatin1Char('a')) << true;
        QTest::newRow("41 units") << QString(41, QLatin1Char('a')) << false;
        QTest::newRow("40 after trimming") << "  " + QString(40, QLatin1Char('b')) + " " << true;
        QTest::newRow("inner spaces") << "my first script" << true;
        QTest::newRow("chinese") << "登录脚本_二" << true;
        QTest::newRow("dash and digits") << "run-2024" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("spaces only") << "   " << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("dot") << "a.b" << false;
        QTest::newRow("colon") << "a:b" << false;
        QTest::newRow("tab") << "a\tb" << false;
        QTest::newRow("leading tab") << "\tab" << false;
        QTest::newRow("semicolon") << "a;b" << false;
    }
    void validNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(ScriptManagerDialog::isValidName(name), valid);

        // Saving under the name agrees, with the Part's status texts.
        ScriptManagerDialog dialog(folder());
        dialog.nameEdit()->setText(name);
        QCOMPARE(dialog.saveScript(), valid);
        QCOMPARE(statusIsError(dialog), !valid);
        QCOMPARE(status(dialog),
                 valid ? QStringLiteral("脚本已保存。")
                       : QStringLiteral("名称无效：最多 40 个字符，不能包含路径或特殊符号。"));
    }

    void anEmptyFolderOpensANewScript()
    {
        const QString missing = folder() + QStringLiteral("/nested/scripts");
        ScriptManagerDialog dialog(missing);
        QVERIFY(QFileInfo(missing).isDir());
        QCOMPARE(dialog.scriptList()->count(), 0);
        QVERIFY(dialog.currentScriptPath().isEmpty());
        QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("新脚本"));
        QCOMPARE(dialog.editor()->toPlainText(),
                 QStringLiteral("// AutoX.js 脚本\nconsole.log('Vellora');\n"));
        QCOMPARE(status(dialog), QStringLiteral("输入名称和内容后点击保存。"));
        QVERIFY(!statusIsError(dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("脚本管理"));

        // Saving the new script writes it and removes nothing.
        QVERIFY(dialog.saveScript());
        QCOMPARE(QDir(missing).entryList(QDir::Files), QStringList {"新脚本.js"});
        QCOMPARE(listed(dialog), QStringList {"新脚本"});
    }

    void listsOnlyExactJsNamesByBaseName()
    {
        writeFile(QStringLiteral("b.js"), "b");
        writeFile(QStringLiteral("A.JS"), "upper");
        writeFile(QStringLiteral("a.b.js"), "two dots");
        writeFile(QStringLiteral("notes.txt"), "text");
        QDir(folder()).mkdir(QStringLiteral("dir.js"));
        ScriptManagerDialog dialog(folder());
        QCOMPARE(listed(dialog), (QStringList {"a.b", "b"}));
        // The first row is loaded.
        QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("a.b"));
        QCOMPARE(dialog.editor()->toPlainText(), QStringLiteral("two dots"));
        QCOMPARE(status(dialog), QStringLiteral("已载入 a.b.js"));
        QCOMPARE(dialog.currentScriptPath(), QDir(folder()).filePath("a.b.js"));
    }

    void renameLeavesOnlyTheNewFile()
    {
        writeFile(QStringLiteral("old.js"), "old");
        writeFile(QStringLiteral("other.js"), "other");
        ScriptManagerDialog dialog(folder());
        dialog.scriptList()->setCurrentRow(0);
        QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("old"));

        // The name of another script is refused and changes nothing.
        dialog.nameEdit()->setText(QStringLiteral("other"));
        QVERIFY(!dialog.saveScript());
        QCOMPARE(status(dialog), QStringLiteral("已存在同名脚本。"));
        QVERIFY(statusIsError(dialog));

        dialog.nameEdit()->setText(QStringLiteral(" 新 名 "));
        dialog.editor()->setPlainText(QStringLiteral("edited 中文"));
        QVERIFY(dialog.saveScript());
        QCOMPARE(QDir(folder()).entryList(QDir::Files, QDir::Name),
                 (QStringList {"other.js", "新 名.js"}));
        QCOMPARE(readFile(QStringLiteral("新 名.js")), QStringLiteral("edited 中文").toUtf8());
        QCOMPARE(dialog.scriptList()->currentItem()->text(), QStringLiteral("新 名"));
        QCOMPARE(status(dialog), QStringLiteral("脚本已保存。"));
        QVERIFY(!statusIsError(dialog));

        // Saving under its own name overwrites it.
        dialog.editor()->setPlainText(QStringLiteral("again"));
        QVERIFY(dialog.saveScript());
        QCOMPARE(readFile(QStringLiteral("新 名.js")), QByteArray("again"));
    }

    void runSavesFirstAndEmitsOnlyForAValidName()
    {
        writeFile(QStringLiteral("hello.js"), "old");
        ScriptManagerDialog dialog(folder());
        QSignalSpy runs(&dialog, &ScriptManagerDialog::executeScript);

        dialog.nameEdit()->setText(QStringLiteral("bad/name"));
        dialog.runButton()->click();
        QCOMPARE(runs.count(), 0);
        QCOMPARE(status(dialog),
                 QStringLiteral("名称无效：最多 40 个字符，不能包含路径或特殊符号。"));

        dialog.nameEdit()->setText(QStringLiteral("hello"));
        dialog.editor()->setPlainText(QStringLiteral("unsaved"));
        dialog.runButton()->click();
        QCOMPARE(runs.count(), 1);
        QCOMPARE(runs.first().at(0).toString(), QStringLiteral("hello"));
        QCOMPARE(runs.first().at(1).toString(), QDir(folder()).absoluteFilePath("hello.js"));
        QCOMPARE(readFile(QStringLiteral("hello.js")), QByteArray("unsaved"));
        QCOMPARE(status(dialog), QStringLiteral("已提交执行，可在任务中心查看逐设备结果。"));
    }

    void deleteAsksFirst()
    {
        writeFile(QStringLiteral("gone.js"), "x");
        ScriptManagerDialog dialog(folder());
        answerNextBox(false);
        dialog.deleteButton()->click();
        QVERIFY(QFileInfo::exists(QDir(folder()).filePath("gone.js")));

        answerNextBox(true);
        dialog.deleteButton()->click();
        QVERIFY(!QFileInfo::exists(QDir(folder()).filePath("gone.js")));
        QCOMPARE(dialog.scriptList()->count(), 0);
        QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("新脚本"));
        QCOMPARE(status(dialog), QStringLiteral("脚本已删除。"));
    }

    // The folder gone under the window: the save fails and nothing else changes.
    void aFailedSaveKeepsTheOldFile()
    {
        writeFile(QStringLiteral("keep.js"), "kept");
        ScriptManagerDialog dialog(folder());
        const QString moved = folder() + QStringLiteral("-moved");
        QVERIFY(QDir().rename(folder(), moved));
        dialog.nameEdit()->setText(QStringLiteral("renamed"));
        QVERIFY(!dialog.saveScript());
        QVERIFY(status(dialog).startsWith(QStringLiteral("保存失败：")));
        QVERIFY(statusIsError(dialog));
        QVERIFY(QDir().rename(moved, folder()));
        QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList {"keep.js"});
        QCOMPARE(readFile(QStringLiteral("keep.js")), QByteArray("kept"));
    }
};

QTEST_MAIN(TestScriptManager)
#include "tst_scriptmanager.moc"
