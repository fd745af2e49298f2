// The keyboard across the work windows: Tab and Shift+Tab reach every button
// of every window and leave every grid; a window that closes gives the
// keyboard back to the control the navigator last had, however Tab went round.
#include "shell/MDIfrmMenu.h"

#include "almanac/frmSoleil.h"
#include "deadreckoning/frmDemarrerEstime.h"
#include "deadreckoning/frmEntretenirEstime.h"
#include "deadreckoning/frmHistorique.h"
#include "ephemeris/temps.h"
#include "fix/frmPointAstro.h"
#include "logbook/frmAjouterSaisi.h"
#include "logbook/dialoguemodal.h"
#include "logbook/frmDateHeureEstime.h"
#include "logbook/frmJournal.h"
#include "navigation/CalculsEstime.h"
#include "navigation/Journal.h"
#include "platform/dates.h"
#include "platform/dossierdata.h"
#include "platform/drapeaux.h"
#include "platform/fenetres.h"
#include "sheet/frmCanevas.h"
#include "support/clavier.h"
#include "support/programme_temporaire.h"
#include "support/services_doubles.h"
#include "texts/langue.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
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
    // Every window of the program as the navigator opens it. The about box is
    // left out: any key closes it. The dormant GPS window is never shown.
    std::vector<std::pair<const char*, std::function<void()>>> fenetresDuProgramme()
    {
        auto menuEntree = [this](const char* entree) { return [this, entree] { ouvrir(entree); }; };
        return {
            {"frmPointAstro", menuEntree("mnuPointAstro")},
            {"frmLissage",
             [this] {
                 ouvrir("mnuPointAstro");
                 w<QPushButton>(registre().chargee<frmPointAstro>(), "cmdLissage")->click();
             }},
            {"frmSextant", menuEntree("mnuCorrections")},
            {"frmCiel", menuEntree("mnuCiel")},
            {"frmSoleil", menuEntree("mnuLeverCoucher")},
            {"frmAffichage", menuEntree("mnuPlanetes")},
            {"frmJournal", menuEntree("mnuJournalNouveau")},
            {"frmAjouterSaisi", [] { registre().afficher(registre().fenetre<frmAjouterSaisi>()); }},
            {"frmDateHeureEstime", [] { registre().afficher(registre().fenetre<frmDateHeureEstime>()); }},
            {"frmDemarrerEstime", menuEntree("mnuDemarrer")},
            {"frmEntretenirEstime", [] { registre().afficher<frmEntretenirEstime>(); }},
            {"frmHistorique", [] { registre().afficher<frmHistorique>(); }},
            {"frmCanevas", [] { registre().afficher<frmCanevas>(); }},
            {"frmDateHeureSysteme", menuEntree("mnuDateHeure")},
            {"frmLangue", menuEntree("mnuSetLanguage")},
            {"frmDemonstration", menuEntree("mnuDemonstration")},
        };
    }
    // One of them opened and shown, or nullptr once said why.
    Fenetre* montrer(const char* nom, const std::function<void()>& ouvrirFenetre)
    {
        ouvrirFenetre();
        Fenetre* fenetre = registre().chargee(QString::fromLatin1(nom));
        if (!fenetre) {
            ADD_FAILURE() << nom << " is not loaded";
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
        SCOPED_TRACE(nom);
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

// A window opened again, shown again after it was hidden or filled with
// another record starts as on its first showing: the box the keyboard lands on
// has its whole text selected, whatever was typed there the time before and
// however the window was left. "4" typed over a latitude's "47" and left, then
// "46" where the keyboard lands: 46, not 47° 46' nor 44.
TEST_F(Clavier, UneFenetreMontreeDeNouveauRepartAZero)
{
    nouveauJournal();
    const double jour = versDateValeur(QDateTime(QDate(2026, 3, 4), QTime(0, 0)));
    ajouterPointJournal(pointJournal(SourceSaisi, 47.2, 4.5, jour, 8, 0, 0));
    ajouterPointJournal(pointJournal(SourceSaisi, 47.5, 4.5, jour, 9, 0, 0));
    frmJournal* livre = registre().chargee<frmJournal>();
    ASSERT_NE(livre, nullptr);
    auto ligne = [livre](int n) {
        livre->findChild<QTableWidget*>(QStringLiteral("GrdJournal"))->setCurrentCell(n - 1, 0);
    };
    auto touche = [](int cle, const QString& texte = {}) { appuyer(QApplication::focusWidget(), cle, texte); };
    auto escape = [&] { touche(Qt::Key_Escape); };
    auto clic = [](const char* fenetre, const char* bouton) {
        return [fenetre, bouton] {
            registre().chargee(QString::fromLatin1(fenetre))->findChild<QPushButton*>(QString::fromLatin1(bouton))
                ->click();
        };
    };
    auto caseDeFermeture = [](const char* fenetre) {
        return [fenetre] { registre().chargee(QString::fromLatin1(fenetre))->cadre().close(); };
    };
    // A modal dialog runs its own loop: what is typed there waits for it.
    auto modal = [livre](const char* bouton, std::function<void()> avant = {}) {
        return [livre, bouton, avant](const std::function<void()>& pendant) {
            if (avant)
                avant();
            QTimer::singleShot(0, pendant);
            livre->findChild<QPushButton*>(QString::fromLatin1(bouton))->click();
        };
    };
    auto menuPuis = [this](const char* entree) {
        return [this, entree](const std::function<void()>& pendant) {
            ouvrir(entree);
            pendant();
        };
    };
    auto estimeEnCours = [jour] {
        historiqueEstime() =
            HistoriqueEstime{47, 4, {{jour, QStringLiteral("0800 Z"), 0, QStringLiteral("000"), QStringLiteral("10")}}};
        definirEstimeDemarree(true);
    };
    auto repondreNon = [this] { messages.reponses.push_back(ReponseMessage::Non); };
    int fois = 0;
    const struct
    {
        const char* nom;
        std::function<void()> avant;
        std::function<void(const std::function<void()>&)> ouvrir;
        std::function<void()> quitter;
        const char* boite = nullptr;  // where the navigator clicks first, when the keyboard lands on no box
    } cas[] = {
        {"point modifie, Echap, le suivant", {}, modal("cmdModifier", [&] { ligne(++fois % 2 ? 1 : 2); }), escape},
        {"point au clavier, Bien", {}, modal("cmdAjouter"), [&] { touche(Qt::Key_Return, QStringLiteral("\r")); }},
        {"point au clavier, Annuler", {}, modal("cmdAjouter"), clic("frmAjouterSaisi", "cmdAnnuler")},
        {"point estime, case de fermeture", estimeEnCours, modal("cmdAjouterEstime"),
         caseDeFermeture("frmDateHeureEstime")},
        {"horloge, Annuler", {}, menuPuis("mnuDateHeure"), clic("frmDateHeureSysteme", "cmdAnnuler")},
        {"horloge, case de fermeture", {}, menuPuis("mnuDateHeure"), caseDeFermeture("frmDateHeureSysteme")},
        {"horloge, de nouveau du menu", {}, menuPuis("mnuDateHeure"), [] {}},
        {"demarrer l'estime, Echap", {}, menuPuis("mnuDemarrer"), escape},
        {"recaler, case de fermeture", estimeEnCours, menuPuis("mnuRecaler"), caseDeFermeture("frmDemarrerEstime")},
        {"entretien, Quitter", estimeEnCours, menuPuis("mnuEntretenir"), clic("frmEntretenirEstime", "cmdQuitter")},
        {"entretien, de nouveau du menu", estimeEnCours, menuPuis("mnuEntretenir"), [] {}},
        {"corrections, Fermer", repondreNon, menuPuis("mnuCorrections"), clic("frmSextant", "cmdFermer")},
        {"vue du ciel, Fermer", {}, menuPuis("mnuCiel"), clic("frmCiel", "cmdFermer"), "txtLatDegre"},
        {"lever et coucher, Fermer", {}, menuPuis("mnuLeverCoucher"), clic("frmSoleil", "cmdFermer")},
        {"ephemerides, case de fermeture", {}, menuPuis("mnuPlanetes"), caseDeFermeture("frmAffichage")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        definirEstimeDemarree(false);
        if (c.avant)
            c.avant();
        QString premiere;
        c.ouvrir([&] {
            QApplication::processEvents();
            if (c.boite) {
                QWidget* ici = QApplication::focusWidget();
                while (ici && !qobject_cast<Fenetre*>(ici))
                    ici = ici->parentWidget();
                ASSERT_NE(ici, nullptr);
                QTest::mouseClick(w(ici, c.boite), Qt::LeftButton);
            }
            auto* boite = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(boite, nullptr) << focus().toStdString();
            premiere = boite->objectName();
            boite->setText(QStringLiteral("47"));
            boite->selectAll();
            taper(QStringLiteral("4"));
            c.quitter();
        });
        QApplication::processEvents();
        QString seconde;
        QString tenu;
        c.ouvrir([&] {
            QApplication::processEvents();
            auto* boite = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(boite, nullptr) << focus().toStdString();
            seconde = boite->objectName();
            taper(QStringLiteral("46"));
            tenu = boite->text();
            if (auto* modale = qobject_cast<DialogueModal*>(boite->window()); modale && modale->isVisible())
                modale->annuler();
        });
        EXPECT_EQ(seconde, premiere);
        EXPECT_EQ(tenu, QStringLiteral("46"));
        QApplication::processEvents();
    }
    EXPECT_FALSE(messages.textes().join(u'|').contains(QStringLiteral("ne peut pas")))
        << messages.textes().join(u'|').toStdString();

    // Within one showing, back from a message, the typing goes on where it stood.
    messages.affiches.clear();
    messages.prendLeClavier = true;
    QString minutes;
    modal("cmdAjouter")([&] {
        QApplication::processEvents();
        auto* boite = w<QLineEdit>(registre().chargee<frmAjouterSaisi>(), "txtLatMinute");
        QTest::mouseClick(boite, Qt::LeftButton);
        QApplication::processEvents();
        boite->setText(QStringLiteral("12.5"));
        taper(QStringLiteral(".7"));
        minutes = boite->text();
        registre().chargee<frmAjouterSaisi>()->annuler();
    });
    EXPECT_EQ(minutes, QStringLiteral("12.57"));
    EXPECT_EQ(messages.affiches.size(), 1u) << messages.textes().join(u'|').toStdString();
}

// Every box of every window that refuses a paste or a key names itself in the
// message: "cette case" tells the navigator nothing of which box it was. Every
// list of hemispheres or zones says so of a digit typed on into it, never
// drops it: the digits after it belong to no box.
TEST_F(Clavier, ChaqueRefusNommeSaCaseOuSaListe)
{
    QStringList sansNom;
    for (const auto& [nom, ouvrirFenetre] : fenetresDuProgramme()) {
        SCOPED_TRACE(nom);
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
                        sansNom << QString::fromLatin1(nom) + QLatin1Char('.') + boite->objectName() + QStringLiteral(": ")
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
                sansNom << QString::fromLatin1(nom) + QLatin1Char('.') + n + QStringLiteral(": ") + dit;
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
        if (!avecPosition.contains(QString::fromLatin1(nom)))
            continue;
        SCOPED_TRACE(nom);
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
