#include "platform/auteurs.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

const char* nom(Auteur a)
{
    switch (a) {
    case Auteur::Personne: return "nobody";
    case Auteur::Programme: return "the program";
    case Auteur::Navigateur: return "the navigator";
    }
    return "?";
}

// A window just opened, with a box and two lists, one of them typed in.
struct Boites
{
    Boites()
    {
        boite->setText(QStringLiteral("0"));
        liste->addItems({QStringLiteral("N"), QStringLiteral("S")});
        tapee->addItems({QStringLiteral("E"), QStringLiteral("W")});
        tapee->setEditable(true);
        fenetre.show();
        QApplication::setActiveWindow(&fenetre);
        ouvrirBoites(fenetre);
    }
    QWidget fenetre;
    QLineEdit* boite = new QLineEdit(&fenetre);
    QComboBox* liste = new QComboBox(&fenetre);
    QComboBox* tapee = new QComboBox(&fenetre);
};

QWidget* boite(Boites& f) { return f.boite; }
QWidget* liste(Boites& f) { return f.liste; }
QWidget* tapee(Boites& f) { return f.tapee; }

} // namespace

// Whatever way the program writes a box, it is the program's; a key, an undo
// or a choice in a list is the navigator's; what a window opened with, nobody's.
TEST(Auteurs, ChaqueChangementDitQuiLAFait)
{
    const struct
    {
        const char* nom;
        std::function<void(Boites&)> faire;
        QWidget* (*boite)(Boites&);
        Auteur attendu;
    } cas[] = {
        {"opened", [](Boites&) {}, boite, Auteur::Personne},
        {"setText", [](Boites& f) { f.boite->setText(QStringLiteral("47")); }, boite, Auteur::Programme},
        {"clear", [](Boites& f) { f.boite->clear(); }, boite, Auteur::Programme},
        {"a key",
         [](Boites& f) {
             f.boite->setFocus();
             QTest::keyClick(f.boite, Qt::Key_4, Qt::NoModifier);
         },
         boite, Auteur::Navigateur},
        {"a key, then the program",
         [](Boites& f) {
             QTest::keyClick(f.boite, Qt::Key_4, Qt::NoModifier);
             f.boite->setText(QStringLiteral("47"));
         },
         boite, Auteur::Programme},
        {"undone by the keyboard",
         [](Boites& f) {
             f.boite->setText(QStringLiteral("47"));
             QTest::keyClick(f.boite, Qt::Key_5, Qt::NoModifier);
             f.boite->setText(QStringLiteral("12"));
             QTest::keyClick(f.boite, Qt::Key_Backspace, Qt::NoModifier);
         },
         boite, Auteur::Navigateur},
        {"written back as his",
         [](Boites& f) { ecrireBoite(*f.boite, QStringLiteral("47"), Auteur::Navigateur); }, boite,
         Auteur::Navigateur},
        {"same text written by the program",
         [](Boites& f) {
             QTest::keyClick(f.boite, Qt::Key_4, Qt::NoModifier);
             ecrireBoite(*f.boite, f.boite->text());
         },
         boite, Auteur::Programme},
        {"list chosen by the program", [](Boites& f) { f.liste->setCurrentIndex(1); }, liste,
         Auteur::Programme},
        {"list chosen by the keys",
         [](Boites& f) {
             f.liste->setFocus();
             QTest::keyClick(f.liste, Qt::Key_Down, Qt::NoModifier);
         },
         liste, Auteur::Navigateur},
        {"list typed in",
         [](Boites& f) {
             f.tapee->lineEdit()->selectAll();
             QTest::keyClick(f.tapee->lineEdit(), Qt::Key_W, Qt::NoModifier, 'w');
         },
         tapee, Auteur::Navigateur},
        {"list typed in, its text set by the program",
         [](Boites& f) {
             QTest::keyClick(f.tapee->lineEdit(), Qt::Key_W, Qt::NoModifier, 'w');
             f.tapee->setEditText({});
         },
         tapee, Auteur::Programme},
        {"list chosen back as his", [](Boites& f) { choisirEntree(*f.tapee, 1, Auteur::Navigateur); },
         tapee, Auteur::Navigateur},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Boites f;
        c.faire(f);
        EXPECT_STREQ(nom(auteurDe(*c.boite(f))), nom(c.attendu));
    }
    // A list's entry box is the list.
    Boites f;
    QTest::keyClick(f.tapee->lineEdit(), Qt::Key_W, Qt::NoModifier, 'w');
    EXPECT_STREQ(nom(auteurDe(*f.tapee->lineEdit())), nom(Auteur::Navigateur));
    choisirEntree(*f.tapee, 0);
    EXPECT_EQ(f.tapee->currentText(), QStringLiteral("E"));
}

// An edit that the box refuses and undoes, whether its judge hears of it
// before or after the box's author is followed, leaves the box to whoever
// gave it before; a key that the judge turns into another text is still the
// navigator's.
TEST(Auteurs, UneEditionRefuseeNeChangeRien)
{
    for (const bool jugeEnPremier : {true, false}) {
        SCOPED_TRACE(jugeEnPremier ? "judge first" : "judge last");
        QWidget fenetre;
        auto* boite = new QLineEdit(&fenetre);
        QString avant;
        const auto juger = [&](const QString& texte) {
            if (texte.endsWith(u'x')) {
                const EditionAnnulee annulee(*boite);
                boite->setText(avant);
            } else if (texte.endsWith(u',')) {
                ecrireBoite(*boite, texte.chopped(1) + u'.', Auteur::Navigateur);
            }
        };
        if (jugeEnPremier)
            QObject::connect(boite, &QLineEdit::textEdited, boite, juger);
        ouvrirBoites(fenetre);
        if (!jugeEnPremier)
            QObject::connect(boite, &QLineEdit::textEdited, boite, juger);
        boite->setText(QStringLiteral("12"));
        marquerAuteur(*boite, Auteur::Programme, 42);
        ASSERT_STREQ(nom(auteurDe(*boite)), nom(Auteur::Programme));
        fenetre.show();
        boite->setFocus();
        avant = boite->text();
        const ChangementsBoite changements = changementsDe(*boite);
        QTest::keyClick(boite, Qt::Key_X, Qt::NoModifier, 'x');
        EXPECT_EQ(boite->text(), QStringLiteral("12"));
        EXPECT_STREQ(nom(auteurDe(*boite)), nom(Auteur::Programme));
        EXPECT_EQ(instantDe(*boite), 42);
        EXPECT_EQ(changementsDe(*boite), changements);

        QTest::keyClick(boite, Qt::Key_Comma, Qt::NoModifier, ',');
        EXPECT_EQ(boite->text(), QStringLiteral("12."));
        EXPECT_STREQ(nom(auteurDe(*boite)), nom(Auteur::Navigateur));
        EXPECT_EQ(instantDe(*boite), std::nullopt);
    }
}

// A value the program wrote as that of one instant holds for it until the
// box changes, whoever changes it; a window opened anew holds none.
TEST(Auteurs, LInstantDUneValeurVaAvecElle)
{
    const struct
    {
        const char* nom;
        std::function<void(Boites&)> faire;
        QWidget* (*boite)(Boites&);
        std::optional<qint32> attendu;
    } cas[] = {
        {"as written", [](Boites&) {}, boite, 42},
        {"list as written", [](Boites&) {}, liste, 42},
        {"written again by the program", [](Boites& f) { f.boite->setText(QStringLiteral("47")); }, boite, {}},
        {"a key",
         [](Boites& f) {
             f.boite->setFocus();
             QTest::keyClick(f.boite, Qt::Key_4, Qt::NoModifier);
         },
         boite, {}},
        {"list chosen by the program", [](Boites& f) { f.liste->setCurrentIndex(1); }, liste, {}},
        {"list chosen by the keys",
         [](Boites& f) {
             f.liste->setFocus();
             QTest::keyClick(f.liste, Qt::Key_Down, Qt::NoModifier);
         },
         liste, {}},
        {"window opened anew", [](Boites& f) { ouvrirBoites(f.fenetre); }, boite, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Boites f;
        marquerAuteur(*f.boite, Auteur::Programme, 42);
        marquerAuteur(*f.liste, Auteur::Programme, 42);
        c.faire(f);
        EXPECT_EQ(instantDe(*c.boite(f)), c.attendu);
    }
}

// The changes are counted by kind: the keyboard coming back to a box tells a
// box rewritten by the program from one the navigator edited meanwhile.
TEST(Auteurs, LesChangementsSeComptentParGenre)
{
    Boites f;
    const ChangementsBoite depart = changementsDe(*f.boite);
    f.boite->setText(QStringLiteral("47"));
    ecrireBoite(*f.boite, QStringLiteral("47"));  // the same text: no change
    EXPECT_EQ(changementsDe(*f.boite).ecritures, depart.ecritures + 1);
    EXPECT_EQ(changementsDe(*f.boite).saisies, depart.saisies);
    QTest::keyClick(f.boite, Qt::Key_5, Qt::NoModifier);
    EXPECT_EQ(changementsDe(*f.boite).ecritures, depart.ecritures + 1);
    EXPECT_EQ(changementsDe(*f.boite).saisies, depart.saisies + 1);
}
