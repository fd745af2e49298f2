#pragma once
// The three shared flags of the program. The main window holds them and shows
// each in the enabled state of its menu entries; it installs itself as their
// holder, and windows of every folder read and set them here. Without a holder
// (a window tested on its own) they are plain values, false at start.

enum class Drapeau {
    JournalOuvert,   // a logbook is open
    EstimeDemarree,  // dead reckoning is running
    CanevasAffiche   // the plotting sheet is shown
};

class PorteurDrapeaux
{
public:
    virtual ~PorteurDrapeaux() = default;
    virtual bool drapeau(Drapeau d) const = 0;
    // Also moves the entries that go with the flag.
    virtual void definirDrapeau(Drapeau d, bool valeur) = 0;
};

// The holder in use; nullptr goes back to the plain values. The caller keeps ownership.
void installerPorteurDrapeaux(PorteurDrapeaux* porteur);

bool drapeau(Drapeau d);
void definirDrapeau(Drapeau d, bool valeur);

inline bool journalOuvert() { return drapeau(Drapeau::JournalOuvert); }
inline bool estimeDemarree() { return drapeau(Drapeau::EstimeDemarree); }
inline bool canevasAffiche() { return drapeau(Drapeau::CanevasAffiche); }
inline void definirJournalOuvert(bool v) { definirDrapeau(Drapeau::JournalOuvert, v); }
inline void definirEstimeDemarree(bool v) { definirDrapeau(Drapeau::EstimeDemarree, v); }
inline void definirCanevasAffiche(bool v) { definirDrapeau(Drapeau::CanevasAffiche, v); }
