#include "tests/fakephone/device/shellparser.h"

namespace fakephone {

namespace {

// An expansion inside a word is kept as BEGIN name END until the command runs.
constexpr QChar kExpandBegin(0x01);
constexpr QChar kExpandEnd(0x02);

bool isNameChar(QChar c, bool first)
{
    return c == QLatin1Char('_') || (c.isLetter() && c.unicode() < 128)
        || (!first && c.isDigit() && c.unicode() < 128);
}

bool isOperatorChar(QChar c)
{
    return c == QLatin1Char(';') || c == QLatin1Char('&') || c == QLatin1Char('|')
        || c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('\n');
}

struct Token
{
    enum class Type { Word, Operator };
    Type type = Type::Word;
    QString text;
    bool quoted = false;
};

class Lexer
{
public:
    explicit Lexer(const QString &text)
        : m_text(text)
    { }

    bool run(QList<Token> *tokens, QString *error)
    {
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos);
            if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r')) {
                ++m_pos;
                continue;
            }
            if (c == QLatin1Char('#')) {
                while (m_pos < m_text.size() && m_text.at(m_pos) != QLatin1Char('\n')) {
                    ++m_pos;
                }
                continue;
            }
            if (isOperatorChar(c)) {
                tokens->append({Token::Type::Operator, readOperator(), false});
                continue;
            }
            Token word;
            if (!readWord(&word, error)) {
                return false;
            }
            // "2>" and "2>>" bind the digit to the redirection.
            if (!word.quoted && word.text == QLatin1String("2") && m_pos < m_text.size()
                && m_text.at(m_pos) == QLatin1Char('>')) {
                tokens->append({Token::Type::Operator, QLatin1Char('2') + readOperator(), false});
                continue;
            }
            tokens->append(word);
        }
        return true;
    }

private:
    QString readOperator()
    {
        const QString rest = m_text.mid(m_pos, 3);
        for (const char *op : {">&1", ">>", "&&", "||", ">&2"}) {
            const QString candidate = QString::fromLatin1(op);
            if (rest.startsWith(candidate)) {
                m_pos += candidate.size();
                return candidate;
            }
        }
        return QString(m_text.at(m_pos++));
    }

    void readDollar(QString *out)
    {
        // At '$'.
        ++m_pos;
        if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('?')) {
            ++m_pos;
            *out += kExpandBegin + QStringLiteral("?") + kExpandEnd;
            return;
        }
        if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('{')) {
            const int close = m_text.indexOf(QLatin1Char('}'), m_pos);
            if (close > m_pos) {
                *out += kExpandBegin + m_text.mid(m_pos + 1, close - m_pos - 1) + kExpandEnd;
                m_pos = close + 1;
                return;
            }
        }
        const int start = m_pos;
        while (m_pos < m_text.size() && isNameChar(m_text.at(m_pos), m_pos == start)) {
            ++m_pos;
        }
        if (m_pos == start) {
            *out += QLatin1Char('$');
            return;
        }
        *out += kExpandBegin + m_text.mid(start, m_pos - start) + kExpandEnd;
    }

    bool readWord(Token *word, QString *error)
    {
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos);
            if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r')
                || isOperatorChar(c)) {
                break;
            }
            if (c == QLatin1Char('\\')) {
                if (m_pos + 1 < m_text.size()) {
                    if (m_text.at(m_pos + 1) != QLatin1Char('\n')) {
                        word->text += m_text.at(m_pos + 1);
                        word->quoted = true;
                    }
                    m_pos += 2;
                } else {
                    ++m_pos;
                }
                continue;
            }
            if (c == QLatin1Char('\'')) {
                const int close = m_text.indexOf(QLatin1Char('\''), m_pos + 1);
                if (close < 0) {
                    *error = QStringLiteral("syntax error: unterminated quoted string");
                    return false;
                }
                word->text += m_text.mid(m_pos + 1, close - m_pos - 1);
                word->quoted = true;
                m_pos = close + 1;
                continue;
            }
            if (c == QLatin1Char('"')) {
                word->quoted = true;
                ++m_pos;
                bool closed = false;
                while (m_pos < m_text.size()) {
                    const QChar d = m_text.at(m_pos);
                    if (d == QLatin1Char('"')) {
                        ++m_pos;
                        closed = true;
                        break;
                    }
                    if (d == QLatin1Char('\\') && m_pos + 1 < m_text.size()
                        && QStringLiteral("\"\\$`\n").contains(m_text.at(m_pos + 1))) {
                        if (m_text.at(m_pos + 1) != QLatin1Char('\n')) {
                            word->text += m_text.at(m_pos + 1);
                        }
                        m_pos += 2;
                        continue;
                    }
                    if (d == QLatin1Char('$')) {
                        readDollar(&word->text);
                        continue;
                    }
                    word->text += d;
                    ++m_pos;
                }
                if (!closed) {
                    *error = QStringLiteral("syntax error: unterminated quoted string");
                    return false;
                }
                continue;
            }
            if (c == QLatin1Char('$')) {
                readDollar(&word->text);
                continue;
            }
            word->text += c;
            ++m_pos;
        }
        return true;
    }

    QString m_text;
    int m_pos = 0;
};

bool isAssignment(const QString &word, QString *name, QString *value)
{
    const int equals = word.indexOf(QLatin1Char('='));
    if (equals <= 0) {
        return false;
    }
    for (int i = 0; i < equals; ++i) {
        if (!isNameChar(word.at(i), i == 0)) {
            return false;
        }
    }
    *name = word.left(equals);
    *value = word.mid(equals + 1);
    return true;
}

} // namespace

ShellParseResult parseShell(const QString &text)
{
    ShellParseResult result;
    QList<Token> tokens;
    if (!Lexer(text).run(&tokens, &result.error)) {
        return result;
    }
    ShellPipeline pipeline;
    ShellCommand command;
    bool commandOpen = false;
    const auto unexpected = [&](const QString &what) {
        result.error = QStringLiteral("syntax error: '%1' unexpected").arg(what);
        result.pipelines.clear();
        return result;
    };
    const auto finishCommand = [&]() -> bool {
        if (!commandOpen) {
            return false;
        }
        pipeline.commands.append(command);
        command = ShellCommand();
        commandOpen = false;
        return true;
    };

    for (int i = 0; i < tokens.size(); ++i) {
        const Token &token = tokens.at(i);
        if (token.type == Token::Type::Word) {
            QString name;
            QString value;
            if (command.words.isEmpty() && !token.quoted
                && isAssignment(token.text, &name, &value)) {
                command.assignments.append({name, value});
            } else {
                command.words.append(token.text);
                command.wordQuoted.append(token.quoted);
            }
            commandOpen = true;
            continue;
        }
        const QString &op = token.text;
        if (op == QLatin1String(">") || op == QLatin1String(">>") || op == QLatin1String("<")
            || op == QLatin1String("2>") || op == QLatin1String("2>>")) {
            if (i + 1 >= tokens.size() || tokens.at(i + 1).type != Token::Type::Word) {
                return unexpected(i + 1 < tokens.size() ? tokens.at(i + 1).text
                                                        : QStringLiteral("newline"));
            }
            ShellRedirect redirect;
            redirect.fd = op.startsWith(QLatin1Char('2')) ? 2 : (op == QLatin1String("<") ? 0 : 1);
            redirect.kind = op.endsWith(QLatin1String(">>"))
                ? ShellRedirect::Kind::Append
                : (op == QLatin1String("<") ? ShellRedirect::Kind::Read
                                            : ShellRedirect::Kind::Write);
            redirect.target = tokens.at(++i).text;
            command.redirects.append(redirect);
            commandOpen = true;
            continue;
        }
        if (op == QLatin1String("2>&1")) {
            ShellRedirect redirect;
            redirect.fd = 2;
            redirect.kind = ShellRedirect::Kind::ErrorToOutput;
            command.redirects.append(redirect);
            commandOpen = true;
            continue;
        }
        if (op == QLatin1String(">&1") || op == QLatin1String(">&2")) {
            // Output to the stream either way: both end up in the same place.
            commandOpen = true;
            continue;
        }
        if (op == QLatin1String("|")) {
            if (!finishCommand()) {
                return unexpected(op);
            }
            continue;
        }
        // A list separator.
        if (!finishCommand()) {
            if (op == QLatin1String("\n") && pipeline.commands.isEmpty()) {
                continue;
            }
            return unexpected(op);
        }
        result.pipelines.append(pipeline);
        pipeline = ShellPipeline();
        if (op == QLatin1String("&&")) {
            pipeline.link = ShellPipeline::Link::IfSuccess;
        } else if (op == QLatin1String("||")) {
            pipeline.link = ShellPipeline::Link::IfFailure;
        }
    }
    if (!finishCommand() && !pipeline.commands.isEmpty()) {
        return unexpected(QStringLiteral("newline"));
    }
    if (!pipeline.commands.isEmpty()) {
        result.pipelines.append(pipeline);
    } else if (pipeline.link != ShellPipeline::Link::Always) {
        return unexpected(QStringLiteral("newline"));
    }
    result.ok = true;
    return result;
}

QString expandShellWord(const QString &word, const std::function<QString(const QString &)> &lookup)
{
    QString out;
    int pos = 0;
    while (pos < word.size()) {
        const int begin = word.indexOf(kExpandBegin, pos);
        if (begin < 0) {
            out += word.mid(pos);
            break;
        }
        const int end = word.indexOf(kExpandEnd, begin);
        if (end < 0) {
            out += word.mid(pos);
            break;
        }
        out += word.mid(pos, begin - pos);
        out += lookup(word.mid(begin + 1, end - begin - 1));
        pos = end + 1;
    }
    return out;
}

} // namespace fakephone
