// Windows as the navigator meets them: a command or a first opening, from the
// call to the last paint, with the English language file and the catalogue of
// the program folder, the list window open as after the start. Runs offscreen
// unless QT_QPA_PLATFORM names a display.
//
// The first opening of each window in the process (fonts and glyphs not yet
// cached) is timed once before the loop and given as the counter "premiere_ms";
// the loop then times openings of a window unloaded in between.
#include "texts/langue.h"
#include "ephemeris/temps.h"
#include "almanac/frmAffichage.h"
#include "almanac/frmCiel.h"
#include "fix/frmLissage.h"
#include "fix/frmPointAstro.h"
#include "almanac/frmSoleil.h"
#include "platform/dossierdata.h"
#include "platform/fenetres.h"
#include "platform/programme.h"
#include "platform/services.h"
#include "navigation/Journal.h"
#include "shell/MDIfrmMenu.h"
#include "navigation/fichierjournal.h"
#include "platform/drapeaux.h"
#include "logbook/frmJournal.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <functional>

namespace {

// No message box may stop a benchmark; a file dialog answers with one path.
class MessagesMuets : public ServiceMessages
{
public:
    ReponseMessage afficher(const QString&, const QString&, BoutonsMessage, IconeMessage, std::optional<ReponseMessage>,
                            bool) override
    {
        return ReponseMessage::Non;
    }
};

class FichierUnique : public ServiceFichiers
{
public:
    std::optional<QString> choisir(const DemandeFichier&) override { return chemin; }
    QString chemin;
};

// Counts the paint events of the whole program.
class CompteurPeintures : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::Paint)
            ++peintures;
        return false;
    }
    long peintures = 0;
};

CompteurPeintures* compteur = nullptr;

// Everything posted runs, the paints included; on a display, a window just
// shown is painted once the server has mapped it.
void jusquAuxPeintures()
{
    QCoreApplication::sendPostedEvents();
    for (QWidget* fenetre : QApplication::topLevelWidgets()) {
        QElapsedTimer attente;
        attente.start();
        while (fenetre->isVisible() && fenetre->windowHandle() && !fenetre->windowHandle()->isExposed()
               && attente.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QApplication::processEvents();
}

// The program as it stands after its start: the list window open (with the
// corrections window loaded), its clock and logo stopped so that no tick falls
// into a time; every other window unloaded.
void revenirAuDepart()
{
    for (Fenetre* f : registre().fenetresChargees())
        if (!qobject_cast<frmPointAstro*>(f) && f->objectName() != QStringLiteral("frmSextant"))
            registre().decharger(*f, RaisonFermeture::Code, false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmPointAstro& liste = registre().afficher<frmPointAstro>();
    for (QTimer* minuterie : liste.findChildren<QTimer*>())
        minuterie->stop();
    jusquAuxPeintures();
}

// The work timed, by name for a profiler: callgrind --toggle-collect='*executer*'.
[[gnu::noinline]] void executer(const std::function<void()>& travail)
{
    travail();
    jusquAuxPeintures();
}

double millisecondes(const std::function<void()>& travail)
{
    QElapsedTimer chrono;
    chrono.start();
    executer(travail);
    return chrono.nsecsElapsed() / 1e6;
}

// Times `travail` and the paints it brings, with `avant` and `apres` outside the time.
void mesurer(benchmark::State& state, const char* nom, const std::function<void()>& avant,
             const std::function<void()>& travail, const std::function<void()>& apres)
{
    // Google Benchmark runs the function more than once: the first time is kept.
    static QHash<QString, double> premieres;
    if (!premieres.contains(QLatin1String(nom))) {
        avant();
        premieres.insert(QLatin1String(nom), millisecondes(travail));
        apres();
    }
    state.counters["premiere_ms"] = premieres.value(QLatin1String(nom));
    long peintures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        avant();
        const long debut = compteur->peintures;
        state.ResumeTiming();
        executer(travail);
        state.PauseTiming();
        peintures += compteur->peintures - debut;
        apres();
        state.ResumeTiming();
    }
    state.counters["peintures"] = benchmark::Counter(double(peintures), benchmark::Counter::kAvgIterations);
}

template <class F>
void ouvrir()
{
    registre().afficher<F>().cadre().move(0, 0);
}

void rien() {}

// A first opening: the window is unloaded after each.
template <class F>
void BM_Ouvrir(benchmark::State& state)
{
    const auto sansElle = [] {
        if (F* fenetre = registre().chargee<F>()) {
            registre().decharger(*fenetre, RaisonFermeture::Code, false);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            jusquAuxPeintures();
        }
    };
    mesurer(state, F::staticMetaObject.className(), sansElle, ouvrir<F>, revenirAuDepart);
}
BENCHMARK_TEMPLATE(BM_Ouvrir, frmAffichage)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Ouvrir, frmCiel)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Ouvrir, frmSoleil)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Ouvrir, frmPointAstro)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Ouvrir, frmLissage)->Unit(benchmark::kMillisecond);

// A button of an open window, the window loaded once. Before each click the
// field `champ`, when named, takes the next of two texts, so that the results change.
template <class F>
void commande(benchmark::State& state, const char* bouton, const char* champ = nullptr,
              const QStringList& textes = {})
{
    int tour = 0;
    const auto preparer = [&] {
        ouvrir<F>();
        if (champ)
            registre().fenetre<F>().template findChild<QLineEdit*>(QString::fromLatin1(champ))->setText(
                textes.value(tour++ % 2));
        jusquAuxPeintures();
    };
    const auto cliquer = [bouton] {
        registre().fenetre<F>().template findChild<QPushButton*>(QString::fromLatin1(bouton))->click();
    };
    mesurer(state, bouton, preparer, cliquer, rien);
    revenirAuDepart();
}

void BM_CalculerEphemerides(benchmark::State& state)
{
    commande<frmAffichage>(state, "cmdCalculer", "txtHeure", {QStringLiteral("14:00:00"), QStringLiteral("15:00:00")});
}
BENCHMARK(BM_CalculerEphemerides)->Unit(benchmark::kMillisecond);

void BM_RafraichirCiel(benchmark::State& state)
{
    commande<frmCiel>(state, "cmdRafraichir");
}
BENCHMARK(BM_RafraichirCiel)->Unit(benchmark::kMillisecond);

void BM_CalculerSoleil(benchmark::State& state)
{
    commande<frmSoleil>(state, "cmdBien", "txtLatDegres", {QStringLiteral("47"), QStringLiteral("48")});
}
BENCHMARK(BM_CalculerSoleil)->Unit(benchmark::kMillisecond);

// The sky view shown again by the menu after "Fermer", the list window active
// in between: its activation redraws.
void BM_ReactiverCiel(benchmark::State& state)
{
    const auto cacher = [] {
        registre().afficher<frmPointAstro>();
        ouvrir<frmCiel>();
        jusquAuxPeintures();
        registre().masquer(registre().fenetre<frmCiel>());
        registre().afficher<frmPointAstro>();
        jusquAuxPeintures();
    };
    mesurer(state, __func__, cacher, ouvrir<frmCiel>, rien);
    revenirAuDepart();
}
BENCHMARK(BM_ReactiverCiel)->Unit(benchmark::kMillisecond);

// "Choisir sur la vue du ciel ..." of the list window: the sky view, hidden,
// takes the list window's position, another one each time, and draws.
void BM_ChoisirSurLaVueDuCiel(benchmark::State& state)
{
    int tour = 0;
    const auto preparer = [&] {
        frmPointAstro& liste = registre().afficher<frmPointAstro>();
        liste.cadre().move(0, 0);
        liste.findChild<QLineEdit*>(QStringLiteral("txtLatDegre"))->setText(QString::number(40 + tour++ % 2));
        liste.findChild<QLineEdit*>(QStringLiteral("txtLongMinute"))->setText(QString::number(tour % 7));
        if (frmCiel* ciel = registre().chargee<frmCiel>())
            registre().masquer(*ciel);
        jusquAuxPeintures();
    };
    const auto choisir = [] {
        registre().fenetre<frmPointAstro>().findChild<QPushButton*>(QStringLiteral("cmdChoisir"))->click();
    };
    mesurer(state, __func__, preparer, choisir, rien);
    revenirAuDepart();
}
BENCHMARK(BM_ChoisirSurLaVueDuCiel)->Unit(benchmark::kMillisecond);

// "Ouvrir journal ..." on a logbook of 150 points; its close is not timed.
void BM_OuvrirJournal150(benchmark::State& state)
{
    const auto fermer = [] {
        registre().decharger(QStringLiteral("frmJournal"));
        revenirAuDepart();
    };
    mesurer(state, __func__, rien, ouvrirJournal, fermer);
}
BENCHMARK(BM_OuvrirJournal150)->Unit(benchmark::kMillisecond);

// A keyed point added to the open logbook of 150 points, in time order among them.
void BM_AjouterPointJournal150(benchmark::State& state)
{
    int place = 0;
    const auto ouvert = [] {
        if (!journalOuvert())
            ouvrirJournal();
        jusquAuxPeintures();
    };
    const auto ajouter = [&] { place = ajouterPointJournal(pointJournal(0, 47.5, 3.25, 46003, 12, 30, 0)); };
    const auto retirer = [&] {
        journal().supprimer(place);
        registre().fenetre<frmJournal>().afficherJournal(journal().nombrePoints());
    };
    mesurer(state, __func__, ouvert, ajouter, retirer);
    registre().decharger(QStringLiteral("frmJournal"));
    revenirAuDepart();
}
BENCHMARK(BM_AjouterPointJournal150)->Unit(benchmark::kMillisecond);

void ecrireJournal150(const QString& chemin)
{
    QList<TypePointJournal> points;
    for (int i = 0; i < 150; ++i)
        insererPointJournal(points, pointJournal(qint16(i % 3), 47.25 - i * 0.01, 3.5 + i * 0.02, 46000 + i / 24,
                                                 i % 24, (i * 7) % 60, i % 25 - 12));
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly))
        f.write(ecrireJournal(points));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir programme;
    const QDir source(QStringLiteral(SV_SOURCE_DIR "/data"));
    QFile::copy(source.filePath(QStringLiteral("catalogue.txt")), programme.filePath(QStringLiteral("catalogue.txt")));
    QDir(programme.path()).mkdir(QStringLiteral("Langues"));
    const QString anglais = programme.filePath(QStringLiteral("Langues/English.lng"));
    QFile::copy(source.filePath(QStringLiteral("Langues/English.lng")), anglais);
    definirDossierProgramme(programme.path());
    creerDossierData();
    fichierLangue = anglais;
    lettreFuseauCourant = QStringLiteral("Z");
    chargerCatalogue();
    relierFenetres();

    MessagesMuets messages;
    installerServiceMessages(&messages);
    FichierUnique unique;
    unique.chemin = programme.filePath(QStringLiteral("cent50.jou"));
    ecrireJournal150(unique.chemin);
    installerServiceFichiers(&unique);
    CompteurPeintures peintures;
    app.installEventFilter(&peintures);
    compteur = &peintures;

    QMdiArea mdi;
    mdi.resize(1366, 740);
    // The main window's menus have loaded the ordinary font before any window opens.
    QLineEdit texte(QStringLiteral("Stellavigant"), &mdi);
    mdi.show();
    registre().definirZoneMdi(&mdi);
    revenirAuDepart();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    registre().dechargerTout();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    registre().definirZoneMdi(nullptr);
    installerServiceMessages(nullptr);
    installerServiceFichiers(nullptr);
    return 0;
}
