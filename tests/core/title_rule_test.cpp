#include "fixtures.h"

#include "database/records.h"
#include "forms/title_rule.h"
#include "providers/media_form_provider.h"
#include "providers/media_provider.h"

#include <gtest/gtest.h>

using namespace talvo;
using talvo::test::TempDatabase;
using talvo::test::waitFor;

namespace {

const QString kSmile = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units

struct TitleCase {
    const char *label;
    QString title;
    TitleVerdict verdict;
};

// "Dune" is stored; "Autre" is the work being renamed.
std::vector<TitleCase> titleCases()
{
    return {
        {"empty", QString(), TitleVerdict::Empty},
        {"100 units", QString(100, 'x'), TitleVerdict::Valid},
        {"101 units", QString(101, 'x'), TitleVerdict::TooLong},
        {"98 units and a surrogate pair make 100", QString(98, 'x') + kSmile, TitleVerdict::Valid},
        {"99 units and a surrogate pair make 101", QString(99, 'x') + kSmile, TitleVerdict::TooLong},
        {"taken", "Dune", TitleVerdict::Taken},
        {"another case is another title", "dune", TitleVerdict::Valid},
        {"a trailing blank is another title", "Dune ", TitleVerdict::Valid},
        {"blanks only are a title", "  ", TitleVerdict::Valid},
    };
}

} // namespace

TEST(TitleRule, VerdictsAndMessages)
{
    const auto taken = [](const QString &t) { return t == "Dune"; };
    for (const auto &c : titleCases()) {
        EXPECT_EQ(checkTitle(c.title, taken), c.verdict) << c.label;
        const TitleVerdict lengthOnly = c.verdict == TitleVerdict::Taken ? TitleVerdict::Valid : c.verdict;
        EXPECT_EQ(checkTitle(c.title), lengthOnly) << c.label << ": nothing is taken without a lookup";
    }
    // The lookup is not asked for a title refused by its length.
    bool asked = false;
    checkTitle(QString(101, 'x'), [&](const QString &) { return asked = true; });
    EXPECT_FALSE(asked);

    EXPECT_EQ(titleMessage(TitleVerdict::Valid, TitleUse::NewWork), "");
    for (TitleUse use : {TitleUse::NewWork, TitleUse::Rename}) {
        EXPECT_EQ(titleMessage(TitleVerdict::Empty, use), "Veuillez entrer un titre");
        EXPECT_EQ(titleMessage(TitleVerdict::TooLong, use), "Le titre ne peut pas dépasser 100 caractères");
    }
    EXPECT_EQ(titleMessage(TitleVerdict::Taken, TitleUse::NewWork), "Le nom du média doit être unique.");
    EXPECT_EQ(titleMessage(TitleVerdict::Taken, TitleUse::Rename), "Une autre oeuvre porte déjà ce titre");
}

// The limit counts code units, as stored files do; a title that shows 100
// characters or fewer but takes more units is told why.
TEST(TitleRule, ATitleThatLooksShortEnoughIsToldWhyItIsRefused)
{
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString accented = QString::fromUtf8("e\xCC\x81"); // e and a combining acute accent
    const QString plain = "Le titre ne peut pas dépasser 100 caractères";
    const QString counted =
        "Le titre ne peut pas dépasser 100 caractères (un emoji ou certains signes en comptent deux)";
    struct Case {
        const char *label;
        QString title;
        qsizetype visible;
        QString message;
    };
    const Case cases[] = {
        {"101 letters", QString(101, 'x'), 101, plain},
        {"100 emoji", smile.repeated(100), 100, counted},
        {"60 accented letters", accented.repeated(60), 60, counted},
        {"101 emoji", smile.repeated(101), 101, plain},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(visibleLength(c.title), c.visible);
        ASSERT_EQ(checkTitle(c.title), TitleVerdict::TooLong);
        for (TitleUse use : {TitleUse::NewWork, TitleUse::Rename})
            EXPECT_EQ(titleMessage(TitleVerdict::TooLong, use, c.title), c.message);
    }
}

// The wizard, the title edit screen and the row check before a write give
// the same verdict for every title.
TEST(TitleRule, WizardEditScreenAndRowsAgree)
{
    TempDatabase t;
    t.addWork("Dune", 0);
    t.addWork("Autre", 1);
    MediaProvider p(*t, t.covers);
    ASSERT_TRUE(waitFor([&] { return p.medias()->count() == 2; }));
    for (const auto &w : p.medias()->items())
        if (w->name() == "Autre")
            p.setMediaSelected(w);
    ASSERT_NE(p.mediaSelected(), nullptr);
    MediaFormProvider form(*t, t.covers);

    for (const auto &c : titleCases()) {
        SCOPED_TRACE(c.label);
        // Wizard: the field refuses what the length rule refuses; a title it
        // accepts is stored, then checked against the stored titles.
        const QString fieldError = form.titleError(c.title);
        QString wizard = fieldError;
        if (fieldError.isEmpty()) {
            form.setName(c.title);
            wizard = form.nameError();
        }
        EXPECT_EQ(wizard, titleMessage(c.verdict, TitleUse::NewWork, c.title));
        EXPECT_EQ(p.titleError(c.title), titleMessage(c.verdict, TitleUse::Rename, c.title));

        const Companion row = MediaCompanion::insert(c.title, 0, 1, 1);
        if (c.verdict == TitleVerdict::Empty || c.verdict == TitleVerdict::TooLong)
            EXPECT_THROW(row.validate(Companion::Mode::Insert), ValidationError);
        else
            EXPECT_NO_THROW(row.validate(Companion::Mode::Insert));
    }
    EXPECT_EQ(p.titleError("Autre"), "") << "the renamed work keeps its own title";
}
