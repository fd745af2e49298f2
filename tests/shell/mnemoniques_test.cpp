// Alt and a letter reach one thing. Between controls that share a letter the
// toolkit only moves the keyboard from one to the next: a second Alt+F puts
// it on "Fermer" instead of opening the menu, and Return then closes the
// window with what was typed in it.
#include "shell/MDIfrmMenu.h"

#include "ephemeris/temps.h"
#include "fix/frmPointAstro.h"
#include "logbook/frmJournal.h"
#include "navigation/CalculsEstime.h"
#include "platform/dates.h"
#include "platform/dossierdata.h"
#include "platform/drapeaux.h"
#include "platform/fenetres.h"
#include "support/clavier.h"
#include "support/programme_temporaire.h"
#include "support/services_doubles.h"
#include "support/test_paths.h"
#include "texts/langue.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Each letter in reach and who marks it.
using Lettres = std::map<QString, QStringList>;

void noter(Lettres& lettres, const QString& texte, const QObject* qui)
{
    // The toolkit's own reading: "&&" marks nothing, the case does not count.
    const QKeySequence touche = QKeySequence::mnemonic(texte);
    if (!touche.isEmpty())
        lettres[touche.toString()] << qui->objectName() + QStringLiteral(" \"") + texte + QLatin1Char('"');
}

// What one Alt+letter reaches while the window is in front: its own
// captions, shown or hidden (one of its modes may show any), and the titles
// of the menu bar of the main window it lives in. The entries of a closed
// menu take no Alt+letter.
Lettres lettresAtteintes(Fenetre& fenetre)
{
    Lettres lettres;
    for (const QAbstractButton* bouton : fenetre.findChildren<QAbstractButton*>())
        noter(lettres, bouton->text(), bouton);
    for (const QGroupBox* cadre : fenetre.findChildren<QGroupBox*>())
        noter(lettres, cadre->title(), cadre);
    for (const QLabel* etiquette : fenetre.findChildren<QLabel*>())
        if (etiquette->buddy())
            noter(lettres, etiquette->text(), etiquette);
    for (const QTabBar* onglets : fenetre.findChildren<QTabBar*>())
        for (int i = 0; i < onglets->count(); ++i)
            noter(lettres, onglets->tabText(i), onglets);
    // A child of the main window, or a tool window over it, shares its menu bar.
    QWidget* cadre = fenetre.window();
    if (cadre == &fenetre && fenetre.windowType() == Qt::Tool && fenetre.parentWidget())
        cadre = fenetre.parentWidget()->window();
    if (auto* principale = qobject_cast<QMainWindow*>(cadre))
        for (const QAction* titre : principale->menuBar()->actions())
            if (titre->isVisible())
                noter(lettres, titre->text(), titre->menu());
    return lettres;
}

// The built-in texts and every language file shipped.
QStringList langues()
{
    QStringList liste{LANGUE_PAR_DEFAUT};
    const QDir dossier(sourceDir() + QStringLiteral("/data/Langues"));
    for (const QString& nom : dossier.entryList({QStringLiteral("*.lng")}, QDir::Files, QDir::Name))
        liste << dossier.filePath(nom);
    return liste;
}

class Mnemoniques : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(creerDossierData());
        fuseauCourant = 0;
        lettreFuseauCourant = QStringLiteral("Z");
        correctionHorloge = 0;
    }
    void TearDown() override
    {
        toutFermer();
        menu.reset();
    }

    // The main window of a start in that language, shown.
    void demarrer(const QString& langue)
    {
        toutFermer();
        menu.reset();
        fichierLangue = langue;
        chargerCatalogue();
        menu = std::make_unique<MDIfrmMenu>();
        traduireFeuille(menu.get(), QStringLiteral("MDIfrmMenu"));
        menu->resize(1366, 740);
        menu->show();
        menu->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(menu.get()));
    }
    void toutFermer()
    {
        registre().dechargerTout();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        definirEstimeDemarree(false);
        historiqueEstime() = HistoriqueEstime();
    }

    // Every letter of the window that two things take, said once with the
    // first state it was seen in.
    void verifier(Fenetre& fenetre, const QString& langue, const QString& etat)
    {
        for (const auto& [touche, qui] : lettresAtteintes(fenetre))
            if (qui.size() > 1)
                fautes.try_emplace(langue + QLatin1Char(' ') + fenetre.objectName() + QStringLiteral(": ") + touche
                                       + QStringLiteral(" reaches ") + qui.join(QStringLiteral(", ")),
                                   etat);
    }
    std::string rapport() const
    {
        QStringList lignes;
        for (const auto& [faute, etat] : fautes)
            lignes << faute + QStringLiteral(" (") + etat + QLatin1Char(')');
        return lignes.join(u'\n').toStdString();
    }

    ProgrammeTemporaire programme{false};
    HorlogeFixe horloge{QDateTime(QDate(2026, 3, 4), QTime(9, 15, 2))};
    MessagesScriptes messages;
    FichiersScriptes fichiers;
    ImprimanteEnregistreuse imprimante;
    PressePapiersDouble pressePapiers;
    AideEnregistreuse aide;
    std::unique_ptr<MDIfrmMenu> menu;
    std::map<QString, QString> fautes;
};

} // namespace

// Every window the program registers, as it is first shown, and every window
// as each menu entry leaves it, dead reckoning running and a logbook open (the
// re-fix, for one, turns the start window's command into "Recaler"): in each
// language, no letter is marked twice within what one Alt+letter reaches.
TEST_F(Mnemoniques, UneLettreParCommandeAPorteeDeAlt)
{
    // A modal dialog goes as soon as it is up, as its cancel button sends it;
    // the about box of a start, as a key sends it.
    QTimer modales;
    QObject::connect(&modales, &QTimer::timeout, [] {
        auto* f = qobject_cast<Fenetre*>(QApplication::activeModalWidget());
        if (f && f->objectName() == u"frmPresentation") {
            QKeyEvent touche(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            QCoreApplication::sendEvent(f, &touche);
        } else if (f) {
            registre().masquer(*f);
        }
    });
    modales.start(0);
    for (const QString& langue : langues()) {
        const QString nomLangue = QFileInfo(langue).fileName();
        SCOPED_TRACE(nomLangue.toStdString());
        demarrer(langue);
        const QStringList enregistrees = registre().enregistrees();
        ASSERT_GT(enregistrees.size(), 10);
        for (const QString& nom : enregistrees) {
            Fenetre* fenetre = registre().fenetre(nom);
            ASSERT_NE(fenetre, nullptr) << nom.toStdString();
            registre().afficher(*fenetre);
            QApplication::processEvents();
            verifier(*fenetre, nomLangue, QStringLiteral("as first shown"));
        }

        toutFermer();
        nouveauJournal();
        const double jour = versDateValeur(QDateTime(QDate(2026, 3, 4), QTime(0, 0)));
        historiqueEstime() =
            HistoriqueEstime{47, 4, {{jour, QStringLiteral("0800 Z"), 0, QStringLiteral("000"), QStringLiteral("10")}}};
        definirEstimeDemarree(true);
        for (QAction* entree : menu->findChildren<QAction*>()) {
            if (entree->menu() || entree->isSeparator() || !entree->isEnabled()
                || entree->objectName() == u"mnuQuitter")
                continue;
            entree->trigger();
            QApplication::processEvents();
            for (Fenetre* fenetre : registre().fenetresChargees())
                if (fenetre->isVisible())
                    verifier(*fenetre, nomLangue, QStringLiteral("after ") + entree->objectName());
        }
    }

    // A first start: the clock dialog opens before the language is known, in
    // the built-in texts, beside the menu bar of the English file chosen then.
    toutFermer();
    menu.reset();
    {
        ProgrammeTemporaire premier(true);
        menu = std::make_unique<MDIfrmMenu>();
        menu->MDIForm_Load();
        QApplication::processEvents();
        EXPECT_EQ(fichierLangue, premier.anglais());
        Fenetre* horloge = registre().chargee(QStringLiteral("frmDateHeureSysteme"));
        ASSERT_TRUE(horloge && horloge->isVisible());
        for (Fenetre* fenetre : registre().fenetresChargees())
            if (fenetre->isVisible())
                verifier(*fenetre, QStringLiteral("first start"), QStringLiteral("at the start"));
        toutFermer();
        menu.reset();
    }
    EXPECT_TRUE(fautes.empty()) << rapport();
}

// The case as a navigator met it: a position typed in the list window, Alt+F
// opens "Fenêtre" each time, and Return after it closes nothing.
TEST_F(Mnemoniques, AltFOuvreLeMenuFenetreChaqueFois)
{
    demarrer(LANGUE_PAR_DEFAUT);
    const QPointer<frmPointAstro> liste = &registre().afficher<frmPointAstro>();
    QApplication::processEvents();
    const QPointer<QLineEdit> latitude = liste->findChild<QLineEdit*>(QStringLiteral("txtLatDegre"));
    ASSERT_NE(latitude, nullptr);
    latitude->setFocus(Qt::MouseFocusReason);
    taper(QStringLiteral("47"));
    QMenu* mnuFenetre = menu->findChild<QMenu*>(QStringLiteral("mnuFenetre"));
    ASSERT_NE(mnuFenetre, nullptr);
    for (int fois = 1; fois <= 2; ++fois) {
        SCOPED_TRACE(fois);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), mnuFenetre) << focus().toStdString();
        QWidget* cible = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
        QTest::keyClick(cible, Qt::Key_Escape);
        QApplication::processEvents();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(liste.isNull());
    EXPECT_EQ(registre().chargee<frmPointAstro>(), liste.data());
    EXPECT_TRUE(liste->isVisible());
    EXPECT_EQ(latitude->text(), QStringLiteral("47"));
}
