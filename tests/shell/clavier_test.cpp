// The keyboard across the work windows: Tab and Shift+Tab reach every button
// of every window and leave every grid; a window that closes gives the
// keyboard back to the control the navigator last had, however Tab went round;
// every box starts its typing afresh when its window is shown again.
#include "shell/MDIfrmMenu.h"

#include "almanac/frmSoleil.h"
#include "controls/champsvisee.h"
#include "deadreckoning/frmDemarrerEstime.h"
#include "ephemeris/temps.h"
#include "fix/frmPointAstro.h"
#include "logbook/frmJournal.h"
#include "navigation/CalculsEstime.h"
#include "navigation/Journal.h"
#include "platform/auteurs.h"
#include "platform/dates.h"
#include "platform/dossierdata.h"
#include "platform/drapeaux.h"
#include "platform/fenetres.h"
#include "support/clavier.h"
#include "support/programme_temporaire.h"
#include "support/services_doubles.h"
#include "texts/langue.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

class Clavier : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(creerDossierData());
        chargerCatalogue();
        fuseauCourant = 0;
        lettreFuseauCourant = QStringLiteral("Z");
        correctionHorloge = 0;
        menu.resize(1366, 740);
        menu.show();
        menu.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
    }
    void TearDown() override { toutFermer(); }

    void toutFermer()
    {
        registre().dechargerTout();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        definirEstimeDemarree(false);
        historiqueEstime() = HistoriqueEstime();
    }
    void ouvrir(const char* entree)
    {
        menu.entree(QString::fromLatin1(entree))->trigger();
        QApplication::processEvents();
    }
    // Every window the program registers, shown. The about box is left out:
    // any key closes it.
    std::vector<std::pair<QString, std::function<void()>>> fenetresDuProgramme()
    {
        std::vector<std::pair<QString, std::function<void()>>> fenetres;
        for (const QString& nom : registre().enregistrees())
            if (nom != u"frmPresentation")
                fenetres.emplace_back(nom, [nom] { registre().afficher(*registre().fenetre(nom)); });
        return fenetres;
    }
    // One of them opened and shown, or nullptr once said why.
    Fenetre* montrer(const QString& nom, const std::function<void()>& ouvrirFenetre)
    {
        ouvrirFenetre();
        Fenetre* fenetre = registre().chargee(nom);
        if (!fenetre) {
            ADD_FAILURE() << nom.toStdString() << " is not loaded";
            return nullptr;
        }
        registre().afficher(*fenetre);
        return fenetre;
    }
    template <class T = QWidget>
    T* w(QWidget* fenetre, const char* nom)
    {
        T* c = fenetre->findChild<T*>(QString::fromLatin1(nom));
        EXPECT_NE(c, nullptr) << nom;
        return c;
    }

    ProgrammeTemporaire programme{false};
    HorlogeFixe horloge{QDateTime(QDate(2026, 3, 4), QTime(9, 15, 2))};
    MessagesScriptes messages;
    FichiersScriptes fichiers;
    MDIfrmMenu menu;
};

// What pressing any button may reach: the printer, the clipboard and help,
// and a modal dialog, which goes as soon as it is up, as its cancel button
// sends it.
struct BoutonsPresses
{
    BoutonsPresses()
    {
        QObject::connect(&modales, &QTimer::timeout, [] {
            if (auto* f = qobject_cast<Fenetre*>(QApplication::activeModalWidget()))
                registre().masquer(*f);
        });
        modales.start(0);
    }
    ImprimanteEnregistreuse imprimante;
    PressePapiersDouble pressePapiers;
    AideEnregistreuse aide;
    QTimer modales;
};

QString nomDe(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Tab (or Shift+Tab) pressed from the window's first control, twice round its
// controls: every shown button is reached, and no grid keeps the keyboard or
// has its row moved by it.
::testing::AssertionResult toutAtteint(Fenetre& fenetre, bool arriere)
{
    QList<QWidget*> controles;
    for (QWidget* w = fenetre.nextInFocusChain(); w && w != &fenetre; w = w->nextInFocusChain())
        if (fenetre.isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            controles.append(w);
    if (controles.isEmpty())
        return ::testing::AssertionFailure() << "no control takes the keyboard";
    controles.front()->setFocus(Qt::TabFocusReason);

    QSet<QWidget*> atteints;
    QStringList fautes;
    auto faute = [&](const QString& f) {
        if (!fautes.contains(f))
            fautes << f;
    };
    for (qsizetype i = 0; i < 2 * controles.size() + 2; ++i) {
        QWidget* ici = QApplication::focusWidget();
        if (!ici || !fenetre.isAncestorOf(ici)) {
            faute(QStringLiteral("the keyboard left the window"));
            break;
        }
        atteints.insert(ici);
        auto* grille = qobject_cast<QTableWidget*>(ici);
        const QModelIndex cellule = grille ? grille->currentIndex() : QModelIndex();
        if (arriere)
            QTest::keyClick(ici, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(ici, Qt::Key_Tab);
        if (grille && QApplication::focusWidget() == grille)
            faute(nomDe(grille) + QStringLiteral(" keeps Tab"));
        if (grille && grille->currentIndex() != cellule)
            faute(nomDe(grille) + QStringLiteral(" moved its current row on Tab"));
    }
    for (QPushButton* bouton : fenetre.findChildren<QPushButton*>())
        if (bouton->isVisible() && bouton->isEnabled() && !atteints.contains(bouton))
            faute(nomDe(bouton) + QStringLiteral(" never reached"));
    for (QTableWidget* grille : fenetre.findChildren<QTableWidget*>())
        if (grille->isVisible() && grille->isEnabled() && !atteints.contains(grille))
            faute(nomDe(grille) + QStringLiteral(" never reached"));
    if (fautes.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << fautes.join(QStringLiteral(", ")).toStdString();
}

} // namespace

// Every window: Tab and Shift+Tab go round it.
TEST_F(Clavier, TabAtteintChaqueBoutonEtQuitteLesGrilles)
{
    for (const auto& [nom, ouvrirFenetre] : fenetresDuProgramme()) {
        SCOPED_TRACE(nom.toStdString());
        Fenetre* fenetre = montrer(nom, ouvrirFenetre);
        ASSERT_NE(fenetre, nullptr);
        QWidget* active = fenetre->isWindow() ? static_cast<QWidget*>(fenetre) : &menu;
        active->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(active));
        ASSERT_TRUE(fenetre->isVisible());
        EXPECT_TRUE(toutAtteint(*fenetre, false));
        EXPECT_TRUE(toutAtteint(*fenetre, true));
        // The arrows still move among the cells.
        for (QTableWidget* grille : fenetre->findChildren<QTableWidget*>()) {
            grille->setCurrentCell(1, 0);
            grille->setFocus(Qt::TabFocusReason);
            QTest::keyClick(grille, Qt::Key_Down);
            EXPECT_EQ(grille->currentRow(), 2) << nomDe(grille).toStdString();
            EXPECT_EQ(QApplication::focusWidget(), grille);
        }
        toutFermer();
    }
}

// Shift+Tab went round the list window, its latitude box was clicked again,
// and another window opened and closed: the keyboard is back in the box, where
// Enter neither closes the list window nor enters its fix once more.
TEST_F(Clavier, LeClavierRevientOuLeNavigateurTapait)
{
    for (const bool avecPoint : {false, true}) {
        SCOPED_TRACE(avecPoint ? "a fix shown" : "no fix");
        ouvrir("mnuPointAstro");
        frmPointAstro* liste = registre().chargee<frmPointAstro>();
        ASSERT_NE(liste, nullptr);
        if (avecPoint) {
            w<QLineEdit>(liste, "txtLatDegre")->setText(QStringLiteral("47"));
            w<QLineEdit>(liste, "txtLatMinute")->setText(QStringLiteral("30.25"));
            w<QLineEdit>(liste, "txtLongDegre")->setText(QStringLiteral("4"));
            w<QComboBox>(liste, "cboLong")->setCurrentIndex(1);
            w<QPushButton>(liste, "cmd3")->click();
            w<QLineEdit>(liste, "txtHiDegres")->setText(QStringLiteral("32"));
            w<QLineEdit>(liste, "txtHiMinutes")->setText(QStringLiteral("14.5"));
            w<QLineEdit>(liste, "txtElevation")->setText(QStringLiteral("0"));
            w<QPushButton>(liste, "cmd4")->click();
            w<QPushButton>(liste, "cmdAjouter")->click();
            ASSERT_TRUE(liste->pointAffiche());
            w<QPushButton>(liste, "cmdAjouterAuJournal")->click();
            ASSERT_TRUE(journalOuvert());
            registre().afficher(*liste);
        }
        const int points = journalOuvert() ? journal().nombrePoints() : 0;

        auto* latitude = w<QLineEdit>(liste, "txtLatDegre");
        QTest::mouseClick(latitude, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), latitude);
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::mouseClick(latitude, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), latitude);

        ouvrir("mnuLeverCoucher");
        frmSoleil* soleil = registre().chargee<frmSoleil>();
        ASSERT_NE(soleil, nullptr);
        ASSERT_TRUE(soleil->isAncestorOf(QApplication::focusWidget()));
        w<QPushButton>(soleil, "cmdFermer")->click();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), latitude)
            << (QApplication::focusWidget() ? nomDe(QApplication::focusWidget()).toStdString() : "none");

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(registre().chargee<frmPointAstro>(), liste);
        EXPECT_EQ(journalOuvert() ? journal().nombrePoints() : 0, points);
        toutFermer();
    }
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
}

namespace {

// The entry boxes of a window, in the order Tab reaches them.
std::vector<QLineEdit*> boitesDe(Fenetre& fenetre)
{
    std::vector<QLineEdit*> boites;
    for (QWidget* w = fenetre.nextInFocusChain(); w && w != &fenetre; w = w->nextInFocusChain())
        if (auto* boite = qobject_cast<QLineEdit*>(w); boite && fenetre.isAncestorOf(boite)
                                                      && !qobject_cast<QComboBox*>(boite->parentWidget())
                                                      && boite->isVisibleTo(&fenetre) && boite->isEnabled()
                                                      && !boite->isReadOnly())
            boites.push_back(boite);
    return boites;
}

} // namespace

// Every box of every window: a key typed in it, the window left (by its own
// close command, hidden, or left shown and opened again), then shown again:
// the keyboard lands in the window's first box, its whole text selected, and
// "46" typed there is 46, not 446 nor 46 after what the box held. The height
// of eye so typed is the one the list window takes. Within one showing, a box
// that the keyboard leaves with its window (a message, a menu closed by one
// Escape, Alt alone, another window clicked, a task the program brings the
// window back from) gets it back as it stood: "1", away, "3" is 13.
TEST_F(Clavier, ChaqueBoiteRepartAZeroQuandSaFenetreEstMontreeDeNouveau)
{
    nouveauJournal();
    const double jour = versDateValeur(QDateTime(QDate(2026, 3, 4), QTime(0, 0)));
    historiqueEstime() =
        HistoriqueEstime{47, 4, {{jour, QStringLiteral("0800 Z"), 0, QStringLiteral("000"), QStringLiteral("10")}}};
    definirEstimeDemarree(true);
    frmJournal* livre = registre().chargee<frmJournal>();
    ASSERT_NE(livre, nullptr);
    auto montrer = [](const QString& nom) -> Fenetre* {
        Fenetre* fenetre = registre().fenetre(nom);
        registre().afficher(*fenetre);
        QApplication::processEvents();
        return fenetre;
    };
    // The window shown and a key typed into its box i once clicked: the
    // click selects its text, whether the box had the keyboard already or not.
    struct Essai
    {
        Fenetre* fenetre;
        QLineEdit* boite;
        QString cas;
    };
    auto essayer = [&montrer](const QString& nom, int i, const char* facon, const QString& touche) {
        Fenetre* fenetre = montrer(nom);
        QLineEdit* boite = boitesDe(*fenetre).at(size_t(i));
        QApplication::setActiveWindow(boite->window());
        QTest::mouseClick(boite, Qt::LeftButton);
        QApplication::processEvents();
        taper(touche);
        return Essai{fenetre, boite,
                     nom + QLatin1Char('.') + boite->objectName() + QStringLiteral(", ") + QString::fromLatin1(facon)};
    };
    const struct
    {
        const char* nom;
        std::function<void(Fenetre&)> quitter;
    } departs[] = {
        {"sa commande de fermeture", [](Fenetre& f) { f.fermer(); }},
        {"masquee", [](Fenetre& f) { registre().masquer(f); }},
        {"rouverte sans la quitter", [](Fenetre&) {}},
    };
    const struct
    {
        const char* nom;
        std::function<void(Fenetre&)> ailleurs;
    } absences[] = {
        {"un message", [](Fenetre&) { messageProgramme(QStringLiteral("Vos coordonnées ne sont pas correctes")); }},
        {"un menu ouvert puis ferme",
         [this](Fenetre&) {
             QMenu* astro = menu.findChild<QMenu*>(QStringLiteral("mnuAstro"));
             astro->popup(QPoint(0, 0));
             QApplication::processEvents();
             astro->close();
         }},
        {"un menu ouvert a la souris puis une Echap",
         [this](Fenetre& f) {
             if (f.window() != &menu)
                 return;
             QMenuBar* barre = menu.menuBar();
             QTest::mouseClick(barre, Qt::LeftButton, {},
                               barre->actionGeometry(menu.entree(QStringLiteral("mnuAstro"))).center());
             QApplication::processEvents();
             QWidget* ouvert = QApplication::activePopupWidget();
             if (!ouvert) {
                 ADD_FAILURE() << "the click opened no menu";
                 return;
             }
             QTest::keyClick(ouvert, Qt::Key_Escape);
         }},
        {"Alt seul",
         [](Fenetre&) {
             QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
             QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt, Qt::NoModifier);
         }},
        {"ramenee au bout d'une tache",
         [](Fenetre& f) {
             // The task goes on in another window, which the program shows;
             // then it hands its result back.
             Fenetre& autre = *registre().fenetre(QString::fromLatin1(f.objectName() == u"frmSoleil" ? "frmSextant"
                                                                                                      : "frmSoleil"));
             registre().afficher(autre);
             QApplication::processEvents();
             registre().ramener(f);
             registre().masquer(autre);
         }},
        {"la barre des menus au clavier",
         [this](Fenetre& f) {
             if (f.window() != &menu)
                 return;
             // Keys go to the menu while it is open.
             const auto cible = [] {
                 QWidget* menuOuvert = QApplication::activePopupWidget();
                 return menuOuvert ? menuOuvert : QApplication::focusWidget();
             };
             QTest::keyClick(cible(), Qt::Key_O, Qt::AltModifier);
             QApplication::processEvents();
             QTest::keyClick(cible(), Qt::Key_Escape);
         }},
        {"une autre fenetre cliquee",
         [this, livre](Fenetre& f) {
             if (f.window() == &menu) {
                 QTest::mouseClick(livre->findChild<QTableWidget*>(QStringLiteral("GrdJournal"))->viewport(),
                                   Qt::LeftButton);
                 QApplication::processEvents();
                 QTest::mouseClick(&f.cadre(), Qt::LeftButton, {}, QPoint(f.cadre().width() / 2, 6));
             } else {
                 QApplication::setActiveWindow(&menu);
                 QApplication::processEvents();
                 QApplication::setActiveWindow(&f);
             }
         }},
    };
    messages.prendLeClavier = true;

    // The table: every window the program registers, every box in it.
    std::vector<std::pair<QString, int>> table;
    QHash<QString, QStringList> ouvertes;
    for (const QString& nom : registre().enregistrees()) {
        Fenetre* fenetre = registre().fenetre(nom);
        ASSERT_NE(fenetre, nullptr) << nom.toStdString();
        for (int i = 0; i < int(boitesDe(*fenetre).size()); ++i) {
            table.emplace_back(nom, i);
            ouvertes[nom] << boitesDe(*fenetre)[size_t(i)]->text();
        }
    }
    ASSERT_GT(table.size(), 50u);
    // Each trial leaves the window's boxes as it opened: what one typed is
    // no date or position that another trial's window refuses.
    const auto remettre = [&ouvertes](const QString& nom) {
        Fenetre* fenetre = registre().fenetre(nom);
        const std::vector<QLineEdit*> boites = boitesDe(*fenetre);
        for (size_t b = 0; b < boites.size(); ++b)
            ecrireBoite(*boites[b], ouvertes[nom].value(qsizetype(b)));
    };
    QStringList fautes;
    QHash<QString, QString> premieres;
    for (const auto& [nom, i] : table) {
        for (const auto& depart : departs) {
            const auto [avant, boite, cas] = essayer(nom, i, depart.nom, QStringLiteral("4"));
            depart.quitter(*avant);
            QApplication::processEvents();
            Fenetre* fenetre = montrer(nom);
            auto* ici = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            if (!ici || !fenetre->isAncestorOf(ici)) {
                fautes << cas + QStringLiteral(": the keyboard is on ") + focus();
                continue;
            }
            const QString premiere = premieres.value(nom, ici->objectName());
            premieres.insert(nom, premiere);
            if (ici->objectName() != premiere)
                fautes << cas + QStringLiteral(": lands on ") + ici->objectName() + QStringLiteral(", not ") + premiere;
            taper(QStringLiteral("46"));
            if (ici->text() != u"46")
                fautes << cas + QStringLiteral(": \"46\" gives ") + ici->text();
            // The height of eye as the list window takes it at its activation.
            if (nom == u"frmSextant" && ici->objectName() == u"txtElevation") {
                Fenetre* liste = montrer(QStringLiteral("frmPointAstro"));
                const QString prise = liste->findChild<QLineEdit*>(QStringLiteral("txtElevation"))->text();
                if (prise != u"46")
                    fautes << cas + QStringLiteral(": the list window takes ") + prise + QStringLiteral(" m");
            }
            remettre(nom);
        }
        // Within one showing, the keyboard comes back to where it stood.
        for (const auto& absence : absences) {
            const auto [fenetre, boite, cas] = essayer(nom, i, absence.nom, QStringLiteral("1"));
            const qsizetype avant = messages.affiches.size();
            absence.ailleurs(*fenetre);
            QApplication::processEvents();
            // Back in the window, its checks may refuse the "1" (a date, a
            // time of four digits): the message leaves the keyboard there.
            bool refusee = false;
            for (qsizetype m = avant; m < qsizetype(messages.affiches.size()); ++m)
                refusee = refusee || messages.affiches[size_t(m)].texte != u"Vos coordonnées ne sont pas correctes";
            if (QApplication::focusWidget() != boite) {
                fautes << cas + QStringLiteral(": the keyboard came back to ") + focus();
                remettre(nom);
                continue;
            }
            // Rewritten by the program meanwhile (the window's activation), or
            // refused by name, it starts afresh.
            const QString attendu =
                boite->text() == u"1" && !refusee ? QStringLiteral("13") : QStringLiteral("3");
            taper(QStringLiteral("3"));
            if (boite->text() != attendu)
                fautes << cas + QStringLiteral(": \"1\", away, \"3\" gives ") + boite->text();
            remettre(nom);
        }
    }
    EXPECT_TRUE(fautes.isEmpty()) << fautes.join(u'\n').toStdString();
    EXPECT_FALSE(messages.textes().join(u'|').contains(QStringLiteral("ne peut pas")))
        << messages.textes().join(u'|').toStdString();
}

namespace {

// A button as the faults name it: its window's name and its own.
QString nomBouton(const QWidget* bouton)
{
    for (const QWidget* w = bouton; w; w = w->parentWidget())
        if (qobject_cast<const Fenetre*>(w))
            return w->objectName() + QLatin1Char('.') + nomDe(bouton);
    return nomDe(bouton);
}

} // namespace

// Every box of every window: Enter typed there presses one button at most, the
// one its window gives it (the box's own, else the default one), however the
// command of that button moves the keyboard on; nothing else answers it.
TEST_F(Clavier, EntreeDansUneBoitePresseUnBoutonAuPlus)
{
    std::vector<std::pair<QString, int>> table;
    for (const auto& [nom, ouvrirFenetre] : fenetresDuProgramme()) {
        Fenetre* fenetre = montrer(nom, ouvrirFenetre);
        ASSERT_NE(fenetre, nullptr);
        for (int i = 0; i < int(boitesDe(*fenetre).size()); ++i)
            table.emplace_back(nom, i);
        toutFermer();
    }
    ASSERT_GT(table.size(), 50u);
    QStringList fautes;
    for (const auto& [nom, i] : table) {
        Fenetre* fenetre = registre().fenetre(nom);
        registre().afficher(*fenetre);
        QLineEdit* boite = boitesDe(*fenetre).at(size_t(i));
        QApplication::setActiveWindow(boite->window());
        boite->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const QString cas = nom + QLatin1Char('.') + boite->objectName();
        if (QApplication::focusWidget() != boite) {
            fautes << cas + QStringLiteral(": the box takes no keyboard");
            toutFermer();
            continue;
        }
        QPushButton* attendu = fenetre->boutonEntree(boite);
        const QStringList voulus = attendu && attendu->isVisible() && attendu->isEnabled()
                                       ? QStringList{nomBouton(attendu)}
                                       : QStringList();
        QStringList presses;
        std::vector<QMetaObject::Connection> suivis;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* bouton = qobject_cast<QPushButton*>(w))
                suivis.push_back(QObject::connect(bouton, &QPushButton::clicked, bouton,
                                                  [&presses, bouton] { presses << nomBouton(bouton); }));
        appuyer(boite, Qt::Key_Return, QStringLiteral("\r"));
        for (const QMetaObject::Connection& suivi : suivis)
            QObject::disconnect(suivi);
        if (presses != voulus)
            fautes << cas + QStringLiteral(": pressed ") + presses.join(u' ') + QStringLiteral(", not ")
                          + voulus.join(u' ');
        toutFermer();
        correctionHorloge = 0;
    }
    EXPECT_TRUE(fautes.isEmpty()) << fautes.join(u'\n').toStdString();
}

namespace {

// What the navigator types into a box for a value its window takes: the
// program clock's date in a date box, else 1.
QString valeurPlausible(const QLineEdit& boite)
{
    return boite.objectName().contains(QStringLiteral("Date"), Qt::CaseInsensitive) ? textesHeureBord().date
                                                                                     : QStringLiteral("1");
}

// The first of the messages that asks for a box to be filled.
QString demande(const QStringList& textes)
{
    for (const QString& texte : textes)
        if (texte.contains(QStringLiteral("entrez "), Qt::CaseInsensitive))
            return texte;
    return {};
}

} // namespace

// Every message of every window that asks for a box ("Entrez ...") leaves the
// keyboard in that box, whatever box the navigator was in: what he types next
// goes there. Each box in turn is emptied, every other one holding a value he
// typed, and each button pressed: a message that comes of that box names it.
TEST_F(Clavier, ChaqueMessageQuiDemandeUneCaseYLaisseLeClavier)
{
    const BoutonsPresses presses;
    messages.prendLeClavier = true;

    // The window shown afresh, every box typed in, box `vide` emptied; the
    // keyboard in its first box.
    const auto preparer = [this](const QString& nom, int vide) {
        toutFermer();
        correctionHorloge = 0;
        Fenetre* fenetre = registre().fenetre(nom);
        registre().afficher(*fenetre);
        QApplication::setActiveWindow(fenetre->window());
        QApplication::processEvents();
        const std::vector<QLineEdit*> boites = boitesDe(*fenetre);
        for (QLineEdit* boite : boites)
            ecrireBoite(*boite, valeurPlausible(*boite), Auteur::Navigateur);
        if (vide >= 0)
            ecrireBoite(*boites.at(size_t(vide)), {}, Auteur::Navigateur);
        messages.affiches.clear();
        return std::pair{fenetre, boites};
    };
    const auto presser = [this](Fenetre& fenetre, const QString& nom) {
        auto* bouton = fenetre.findChild<QPushButton*>(nom);
        if (!bouton || !bouton->isVisible() || !bouton->isEnabled())
            return QString();
        bouton->click();
        QApplication::processEvents();
        return demande(messages.textes());
    };

    QStringList fautes;
    int nommees = 0;
    for (const auto& [nom, ouvrir] : fenetresDuProgramme()) {
        const auto [fenetre, boites] = preparer(nom, -1);
        QStringList boutons;
        for (QPushButton* bouton : fenetre->findChildren<QPushButton*>())
            if (bouton->isVisible() && bouton->isEnabled())
                boutons << bouton->objectName();
        // What each button asks for with every box typed in names no box emptied.
        QHash<QString, QString> deja;
        for (const QString& bouton : boutons)
            deja.insert(bouton, presser(*preparer(nom, -1).first, bouton));
        for (int i = 0; i < int(boites.size()); ++i)
            for (const QString& bouton : boutons) {
                const auto [f, b] = preparer(nom, i);
                const QString dit = presser(*f, bouton);
                if (dit.isEmpty() || dit == deja.value(bouton))
                    continue;
                ++nommees;
                QLineEdit* videe = b.at(size_t(i));
                const QString cas = nom + QLatin1Char('.') + bouton + QStringLiteral(" without ")
                                    + videe->objectName() + QStringLiteral(": ") + dit.section(u'\n', 0, 0);
                // Named from a window in front of its own (the sky view asking for
                // the list window's position), the box waits there for him.
                if (!f->isAncestorOf(QApplication::focusWidget())) {
                    registre().ramener(*f);
                    QApplication::processEvents();
                }
                if (QApplication::focusWidget() != videe) {
                    fautes << cas + QStringLiteral(": the keyboard is on ") + focus();
                    continue;
                }
                taper(QStringLiteral("5"));
                if (videe->text() != u"5")
                    fautes << cas + QStringLiteral(": \"5\" typed gives ") + videe->text();
            }
    }
    toutFermer();
    EXPECT_GT(nommees, 20);
    EXPECT_TRUE(fautes.isEmpty()) << fautes.join(u'\n').toStdString();
}

// A value refused, by the name of its box or as it stands, the keyboard in
// another box: once the message is closed, what the navigator types goes into
// the box at fault, not into the one he was in.
TEST_F(Clavier, LaCaseNommeeParUnMessagePrendLaSuiteDeLaFrappe)
{
    messages.prendLeClavier = true;
    const auto cliquerDans = [](QWidget* boite) {
        QApplication::setActiveWindow(boite->window());
        QTest::mouseClick(boite, Qt::LeftButton);
        QApplication::processEvents();
    };
    using Boites = std::vector<std::pair<const char*, const char*>>;
    const auto ecrire = [this](Fenetre& f, const Boites& boites) {
        for (const auto& [nom, texte] : boites)
            ecrireBoite(*w<QLineEdit>(&f, nom), QString::fromUtf8(texte), Auteur::Navigateur);
    };
    // A sight typed whole but for one box, its time from "TOP MESURE"; the
    // collimation typed last, then "Calcul hauteur vraie".
    const auto visee = [&](std::pair<const char*, const char*> fautive) {
        return [&, fautive](Fenetre& f) {
            ecrire(f, {{"txtLatDegre", "47"}, {"txtLongDegre", "4"}, {"txtHiDegres", "32"}, {"txtHiMinutes", "14.5"},
                       {"txtElevation", "0"}});
            w<QPushButton>(&f, "cmd3")->click();
            ecrire(f, {fautive});
            cliquerDans(w(&f, "txtCollimation"));
            taper(QStringLiteral("-1"));
            QTest::mouseClick(w(&f, "cmd4"), Qt::LeftButton);
        };
    };
    // The start of dead reckoning with those boxes; the speed typed last, then Return.
    const auto demarrer = [&](Boites boites) {
        return [&, boites](Fenetre& f) {
            ecrire(f, boites);
            cliquerDans(w(&f, "txtVitesseSurface2"));
            taper(QStringLiteral("6.5"));
            appuyer(QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"));
        };
    };
    const struct
    {
        const char* nom;
        const char* menu;
        // Until the message: the keyboard left in another box.
        std::function<void(Fenetre&)> faire;
        const char* message;
        const char* nommee;  // the box the message names
        const char* quittee;  // the box the navigator was in, and what it holds
        const char* garde;
    } cas[] = {
        {"corrections, a table begun", "mnuCorrections",
         [&](Fenetre& f) {
             cliquerDans(w(&f, "TxtExcentricite(0)"));
             taper(QStringLiteral("12"));
             QTest::mouseClick(w(&f, "cmdEnregistrer"), Qt::LeftButton);
         },
         "Entrez la correction du Sextant 1 à 15°", "TxtExcentricite(1)", "TxtExcentricite(0)", "12"},
        {"list window, the seconds empty", "mnuPointAstro", visee({"txtSecondes", ""}),
         "Entrez les secondes de l'heure.", "txtSecondes", "txtCollimation", "-1"},
        {"list window, the hour 25", "mnuPointAstro", visee({"txtHeures", "25"}), " n'est pas une date.",
         "txtHeures", "txtCollimation", "-1"},
        {"start of dead reckoning, no position", "mnuDemarrer", demarrer({}), "Entrez les degrés de la latitude.",
         "txtLatDegre", "txtVitesseSurface2", "6.5"},
        {"start of dead reckoning, minutes of the hour 75", "mnuDemarrer",
         demarrer({{"txtLatDegre", "47"}, {"txtLongDegre", "4"}, {"txtMinute", "75"}}), "L'heure n'est pas correcte",
         "txtMinute", "txtVitesseSurface2", "6.5"},
        {"start of dead reckoning, latitude minutes 75", "mnuDemarrer",
         demarrer({{"txtLatDegre", "47"}, {"txtLatMinute", "75"}, {"txtLongDegre", "4"}}),
         "Vos coordonnées ne sont pas correctes", "txtLatMinute", "txtVitesseSurface2", "6.5"},
        {"clock, a date that is none", "mnuDateHeure",
         [&](Fenetre& f) {
             cliquerDans(w(&f, "txtDate"));
             taper(QStringLiteral("31/02/2026"));
             cliquerDans(w(&f, "txtHeure"));
             taper(QStringLiteral("10:15:00"));
             QTest::mouseClick(w(&f, "cmdBien"), Qt::LeftButton);
         },
         "  31/02/2026 n'est pas une date", "txtDate", "txtHeure", "10:15:00"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ouvrir(c.menu);
        Fenetre* fenetre = nullptr;
        for (QWidget* w = QApplication::focusWidget(); w && !fenetre; w = w->parentWidget())
            fenetre = qobject_cast<Fenetre*>(w);
        ASSERT_NE(fenetre, nullptr);
        messages.affiches.clear();
        c.faire(*fenetre);
        QApplication::processEvents();
        ASSERT_FALSE(messages.affiches.empty());
        EXPECT_TRUE(messages.affiches.back().texte.contains(QString::fromUtf8(c.message)))
            << messages.textes().join(u'|').toStdString();
        EXPECT_EQ(focus(), QString::fromLatin1(c.nommee));
        taper(QStringLiteral("30"));
        EXPECT_EQ(w<QLineEdit>(fenetre, c.nommee)->text(), QStringLiteral("30"));
        EXPECT_EQ(w<QLineEdit>(fenetre, c.quittee)->text(), QString::fromLatin1(c.garde));
        toutFermer();
    }
}

// The program put the keyboard in a box, its text selected: a fresh list
// window's latitude once "Choisir sur la vue du ciel ..." was refused for want
// of a position and the sky view closed by its frame, the smoothing window's
// altitude after "TOP MESURE", the minutes a full box of degrees went on to.
// The navigator's first click there selects it, as a click bringing the
// keyboard does, so that "4" replaces the 0; his second click places the
// cursor, and "5" goes after the 4: 45, not 04 and the 5 sent on.
TEST_F(Clavier, LePremierClicDansLaCaseOuLeClavierARevientSelectionne)
{
    messages.prendLeClavier = true;
    const struct
    {
        const char* comment;
        // The box the program put the keyboard in, and what it holds.
        std::function<QLineEdit*(frmPointAstro&)> poser;
        const char* tenu;
    } cas[] = {
        {"the sky view closed by its frame",
         [&](frmPointAstro& liste) {
             QTest::mouseClick(w(&liste, "cmdChoisir"), Qt::LeftButton);
             QApplication::processEvents();
             Fenetre* ciel = registre().chargee(QStringLiteral("frmCiel"));
             EXPECT_TRUE(ciel && ciel->isVisible());
             EXPECT_TRUE(messages.textes().join(u'|').contains(QStringLiteral("Entrez la position du navire")))
                 << messages.textes().join(u'|').toStdString();
             if (ciel)
                 ciel->cadre().close();
             QApplication::processEvents();
             return w<QLineEdit>(&liste, "txtLatDegre");
         },
         "0"},
        {"TOP MESURE in the smoothing window",
         [&](frmPointAstro& liste) {
             QTest::mouseClick(w(&liste, "cmdLissage"), Qt::LeftButton);
             QApplication::processEvents();
             Fenetre* lissage = registre().chargee(QStringLiteral("frmLissage"));
             EXPECT_TRUE(lissage && lissage->isVisible());
             if (!lissage)
                 return static_cast<QLineEdit*>(nullptr);
             QTest::mouseClick(w(lissage, "cmd3"), Qt::LeftButton);
             QApplication::processEvents();
             return w<QLineEdit>(lissage, "txtHiDegre");
         },
         "0"},
        {"a full box going on to the next",
         [&](frmPointAstro& liste) {
             taper(QStringLiteral("47"));
             return w<QLineEdit>(&liste, "txtLatMinute");
         },
         "0"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.comment);
        ouvrir("mnuPointAstro");
        frmPointAstro* liste = registre().chargee<frmPointAstro>();
        ASSERT_NE(liste, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), w<QLineEdit>(liste, "txtLatDegre"));
        QLineEdit* boite = c.poser(*liste);
        ASSERT_NE(boite, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), boite) << focus().toStdString();
        EXPECT_EQ(boite->selectedText(), QString::fromLatin1(c.tenu));

        // The first click selects, the second places the cursor: 45, not 04 and 5 sent on.
        const QPoint bout(boite->width() - 4, boite->height() / 2);
        QTest::mouseClick(boite, Qt::LeftButton, Qt::NoModifier, bout);
        QApplication::processEvents();
        taper(QStringLiteral("4"));
        QTest::mouseClick(boite, Qt::LeftButton, Qt::NoModifier, bout);
        QApplication::processEvents();
        taper(QStringLiteral("5"));
        EXPECT_EQ(boite->text(), QStringLiteral("45"));
        toutFermer();
    }
}

// Every box of every window that refuses a paste or a key names itself in the
// message: "cette case" tells the navigator nothing of which box it was. Every
// list of hemispheres or zones says so of a digit typed on into it, never
// drops it: the digits after it belong to no box.
TEST_F(Clavier, ChaqueRefusNommeSaCaseOuSaListe)
{
    QStringList sansNom;
    for (const auto& [nom, ouvrirFenetre] : fenetresDuProgramme()) {
        SCOPED_TRACE(nom.toStdString());
        Fenetre* fenetre = montrer(nom, ouvrirFenetre);
        ASSERT_NE(fenetre, nullptr);
        QApplication::processEvents();
        for (QLineEdit* boite : fenetre->findChildren<QLineEdit*>()) {
            if (!boite->isVisible() || !boite->isEnabled() || boite->isReadOnly())
                continue;
            const QString avant = boite->text();
            boite->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
            for (const QString& colle : {QStringLiteral("5x"), QString(40, u'9')}) {
                messages.affiches.clear();
                boite->selectAll();
                QApplication::clipboard()->setText(colle);
                envoyerTouche(boite, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
                for (const QString& texte : messages.textes())
                    if (!texte.contains(QStringLiteral("dans la case « ")))
                        sansNom << nom + QLatin1Char('.') + boite->objectName() + QStringLiteral(": ")
                                       + texte;
            }
            boite->setText(avant);
        }
        for (QComboBox* liste : fenetre->findChildren<QComboBox*>()) {
            const QString n = liste->objectName();
            if (!liste->isVisible() || (n != u"cboLat" && n != u"cboLong" && n != u"cboFuseau"))
                continue;
            liste->setFocus(Qt::TabFocusReason);
            const int entree = liste->currentIndex();
            messages.affiches.clear();
            appuyer(liste, Qt::Key_3, QStringLiteral("3"));
            const QString dit = messages.textes().join(u'|');
            if (messages.affiches.size() != 1 || !dit.contains(QStringLiteral("dans la liste « "))
                || liste->currentIndex() != entree)
                sansNom << nom + QLatin1Char('.') + n + QStringLiteral(": ") + dit;
        }
        toutFermer();
    }
    EXPECT_TRUE(sansNom.isEmpty()) << sansNom.join(u'\n').toStdString();
}

// A position typed straight on, its hemisphere letter after the minutes, in
// every window that takes one: the letter chooses the hemisphere, whether the
// minutes are full or not, and nothing is dropped on the way.
TEST_F(Clavier, LaLettreApresLesMinutesChoisitLHemisphere)
{
    const QSet<QString> avecPosition = {QStringLiteral("frmPointAstro"), QStringLiteral("frmLissage"),
                                        QStringLiteral("frmSoleil"), QStringLiteral("frmAjouterSaisi"),
                                        QStringLiteral("frmDemarrerEstime")};
    for (const auto& [nom, ouvrirFenetre] : fenetresDuProgramme()) {
        if (!avecPosition.contains(nom))
            continue;
        SCOPED_TRACE(nom.toStdString());
        Fenetre* fenetre = montrer(nom, ouvrirFenetre);
        ASSERT_NE(fenetre, nullptr);
        QApplication::processEvents();
        // The rise and set window names its boxes in the plural.
        const auto boite = [&](const char* singulier) {
            auto* b = fenetre->findChild<QLineEdit*>(QString::fromLatin1(singulier));
            return b ? b : w<QLineEdit>(fenetre, (std::string(singulier) + "s").c_str());
        };
        const struct
        {
            const char* degres;
            const char* minutes;
            const char* liste;
            QString tape;
            const char* minutesLues;
            const char* hemisphere;
        } cas[] = {
            {"txtLatDegre", "txtLatMinute", "cboLat", QStringLiteral("4530.5s"), "30.5", "S"},
            {"txtLatDegre", "txtLatMinute", "cboLat", QStringLiteral("4530s"), "30", "S"},
            {"txtLongDegre", "txtLongMinute", "cboLong", QStringLiteral("00412.5w"), "12.5", "W"},
        };
        for (const auto& c : cas) {
            SCOPED_TRACE(c.tape.toStdString());
            auto* liste = w<QComboBox>(fenetre, c.liste);
            QLineEdit* degres = boite(c.degres);
            ASSERT_TRUE(liste && degres);
            liste->setCurrentIndex(0);
            messages.affiches.clear();
            QApplication::setActiveWindow(degres->window());
            degres->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), degres);
            degres->selectAll();
            taper(c.tape);
            EXPECT_EQ(boite(c.minutes)->text(), QString::fromLatin1(c.minutesLues));
            // The list window's lists are typed in: the letter stands as typed.
            EXPECT_EQ(liste->currentText().toUpper(), QString::fromLatin1(c.hemisphere));
            EXPECT_EQ(QApplication::focusWidget(), liste);
            EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
        }
        toutFermer();
    }
}

// Every window that the main window shows, by its menus or by a button of a
// window they open, is one it registers at its start: none escapes the
// tables generated from the registry.
TEST_F(Clavier, ChaqueFenetreMontreeEstEnregistree)
{
    const QStringList enregistrees = registre().enregistrees();
    const BoutonsPresses presses;
    QSet<QString> vues;
    const auto noter = [&vues] {
        QApplication::processEvents();
        for (Fenetre* f : registre().fenetresChargees())
            vues.insert(f->objectName());
    };
    const auto menus = [&] {
        for (QAction* entree : menu.findChildren<QAction*>())
            if (!entree->menu() && !entree->isSeparator() && entree->isEnabled()
                && entree->objectName() != u"mnuQuitter") {
                entree->trigger();
                noter();
            }
    };
    menus();
    // The entries that a logbook open and dead reckoning started enable.
    if (frmDemarrerEstime* demarrage = registre().chargee<frmDemarrerEstime>()) {
        for (const auto& [nom, texte] : {std::pair{"txtLatDegre", "47"}, {"txtLongDegre", "4"}, {"txtCapVrai2", "45"},
                                         {"txtVitesseSurface2", "10"}})
            w<QLineEdit>(demarrage, nom)->setText(QString::fromLatin1(texte));
        w<QPushButton>(demarrage, "cmdDemarrer")->click();
    }
    if (!journalOuvert())
        nouveauJournal();
    ASSERT_TRUE(estimeDemarree());
    ASSERT_TRUE(journalOuvert());
    menus();
    // Every button of every window seen, each from its window shown afresh.
    const QList<QString> ouvertes = vues.values();
    for (const QString& nom : ouvertes) {
        Fenetre* fenetre = registre().fenetre(nom);
        if (!fenetre || nom == u"frmPresentation")
            continue;
        QStringList boutons;
        for (QPushButton* bouton : fenetre->findChildren<QPushButton*>())
            boutons << bouton->objectName();
        for (const QString& bouton : boutons) {
            fenetre = registre().fenetre(nom);
            registre().afficher(*fenetre);
            auto* b = fenetre->findChild<QPushButton*>(bouton);
            if (b && b->isVisible() && b->isEnabled()) {
                b->click();
                noter();
            }
        }
    }
    QStringList horsRegistre;
    for (const QString& nom : std::as_const(vues))
        if (!enregistrees.contains(nom))
            horsRegistre << nom;
    EXPECT_TRUE(horsRegistre.isEmpty()) << horsRegistre.join(u' ').toStdString();
    // The walk reached the windows that only other windows open.
    for (const char* nom : {"frmLissage", "frmHistorique", "frmAjouterSaisi", "frmCanevas"})
        EXPECT_TRUE(vues.contains(QString::fromLatin1(nom))) << nom;
}
