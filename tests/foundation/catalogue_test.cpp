// The built catalogue (<build>/module/orvel.rc) against the keys the code
// translates. Keys are found by scanning the program's sources (foundation,
// engine, editor, dialogs, browser, app) for calls with a literal key that
// begins with an upper-case letter:
//
//   tr("KEY")                          QT_TR_NOOP("KEY")
//   translate("Context", "KEY")        QT_TRANSLATE_NOOP("Context", "KEY")
//
// (translate covers QCoreApplication::translate and QApplication::translate).
// A key with an explicit context must have a text in exactly that context; a
// bare tr() key in some context, since tr's context is the calling class.
// Keys formed at run time ("UNITCENTI%d") are not literal calls: mark each
// one with QT_TRANSLATE_NOOP so that it is checked here.

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "support/test_environment.h"

namespace {

struct Use {
    QString context; // empty for a bare tr()
    QString key;
    QString where;
    bool operator<(const Use& o) const { return std::tie(context, key, where) < std::tie(o.context, o.key, o.where); }
};

struct Message {
    QString context, source, translation;
};

const QString kSourceDir = QStringLiteral(ORVEL_SOURCE_DIR);

QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

std::vector<std::pair<QString, QString>> SourceFiles()
{
    std::vector<std::pair<QString, QString>> files;
    for (const char* folder : {"foundation", "engine", "controls", "printing", "dialogs", "browser", "editor", "app"}) {
        QDirIterator it(kSourceDir + QLatin1Char('/') + QLatin1String(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files.emplace_back(path.mid(kSourceDir.size() + 1), ReadText(path));
        }
    }
    return files;
}

const QString kKey = QStringLiteral("\"([A-Z][A-Za-z0-9_]*)\"");
const QRegularExpression kBare(QStringLiteral("\\b(?:tr|QT_TR_NOOP)\\(\\s*") + kKey + QStringLiteral("\\s*\\)"));
const QRegularExpression kWithContext(QStringLiteral("\\b(?:translate|QT_TRANSLATE_NOOP)\\(\\s*\"([^\"]+)\"\\s*,\\s*") + kKey);

std::vector<Use> UsesIn(const QString& where, const QString& text)
{
    std::vector<Use> uses;
    for (auto it = kBare.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        uses.push_back({QString(), m.captured(1), where});
    }
    for (auto it = kWithContext.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        uses.push_back({m.captured(1), m.captured(2), where});
    }
    return uses;
}

std::vector<Message> CatalogueSource()
{
    std::vector<Message> messages;
    QXmlStreamReader xml(ReadText(kSourceDir + QStringLiteral("/resources/i18n/orvel_en.ts")));
    QString context;
    Message current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("context")) {
            context.clear();
        } else if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            current = {context, xml.readElementText(), QString()};
        } else if (xml.name() == QLatin1String("translation")) {
            current.translation = xml.readElementText();
            messages.push_back(current);
        }
    }
    EXPECT_FALSE(xml.hasError()) << qPrintable(xml.errorString());
    return messages;
}

class Catalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(translator.load(testenv::buildDir() + QStringLiteral("/module/orvel.rc")));
        messages = CatalogueSource();
        ASSERT_FALSE(messages.empty());
        for (const Message& m : messages)
            contexts.insert(m.context);
    }

    QString Text(const QString& context, const QString& key) const
    {
        return translator.translate(context.toUtf8().constData(), key.toUtf8().constData());
    }

    QTranslator translator;
    std::vector<Message> messages;
    std::set<QString> contexts;
};

} // namespace

TEST_F(Catalogue, EveryTranslatedKeyHasAText)
{
    int checked = 0;
    for (const auto& [where, text] : SourceFiles()) {
        for (const Use& use : UsesIn(where, text)) {
            ++checked;
            if (!use.context.isEmpty()) {
                EXPECT_FALSE(Text(use.context, use.key).isEmpty())
                    << qPrintable(use.where) << ": no text for " << qPrintable(use.key) << " in context "
                    << qPrintable(use.context);
                continue;
            }
            bool found = false;
            for (const QString& context : contexts)
                found = found || !Text(context, use.key).isEmpty();
            EXPECT_TRUE(found) << qPrintable(use.where) << ": no text for " << qPrintable(use.key);
        }
    }
    EXPECT_GT(checked, 0) << "the scan found no translated key at all";
}

TEST_F(Catalogue, TemplatesKeepTheirPlaceholder)
{
    for (const Message& m : messages) {
        const QString built = Text(m.context, m.source);
        EXPECT_FALSE(built.isEmpty()) << qPrintable(m.context) << "/" << qPrintable(m.source);
        if (m.translation.contains(QLatin1Char('%'))) {
            EXPECT_TRUE(built.contains(QLatin1Char('%'))) << qPrintable(m.context) << "/" << qPrintable(m.source);
        }
        // A template that begins with '%' reads differently to older code.
        EXPECT_FALSE(m.translation.startsWith(QLatin1Char('%'))) << qPrintable(m.source);
        // Numbers are looked up as well (image titles): never give one a text.
        bool isNumber = false;
        m.source.toLongLong(&isNumber);
        EXPECT_FALSE(isNumber) << qPrintable(m.source);
    }

    // Keys whose text the code fills in with SubstituteArg must have a '%'.
    for (const auto& [where, text] : SourceFiles()) {
        for (qsizetype at = text.indexOf(QLatin1String("SubstituteArg(")); at >= 0;
             at = text.indexOf(QLatin1String("SubstituteArg("), at + 1)) {
            const qsizetype end = text.indexOf(QLatin1Char(';'), at);
            for (const Use& use : UsesIn(where, text.mid(at, end < 0 ? -1 : end - at))) {
                for (const QString& context : contexts) {
                    if (!use.context.isEmpty() && context != use.context)
                        continue;
                    const QString built = Text(context, use.key);
                    if (!built.isEmpty()) {
                        EXPECT_TRUE(built.contains(QLatin1Char('%')))
                            << qPrintable(where) << ": " << qPrintable(use.key) << " is used as a template";
                    }
                }
            }
        }
    }
}

TEST(CatalogueScan, FindsEveryFormOfCall)
{
    const QString code = QStringLiteral(
        "tr(\"ID_FILE_NEW\"); tr( \"TITLE\" ); QCoreApplication::translate(\"COrvelSubView\",\n \"SIDS_X\");"
        " QT_TRANSLATE_NOOP(\"CDlgNew\", \"UNITCENTI0\"); QT_TR_NOOP(\"DrawBrush\"); tr(\"lower\"); tr(variable);");
    const std::vector<Use> uses = UsesIn(QStringLiteral("x.cpp"), code);
    std::set<std::pair<QString, QString>> found;
    for (const Use& u : uses)
        found.insert({u.context, u.key});
    const std::set<std::pair<QString, QString>> expected = {
        {"", "ID_FILE_NEW"}, {"", "TITLE"}, {"", "DrawBrush"}, {"COrvelSubView", "SIDS_X"}, {"CDlgNew", "UNITCENTI0"},
    };
    EXPECT_EQ(found, expected);
}
