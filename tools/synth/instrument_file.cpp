// Reads instrument files; their format is described in instrument.h.
#include "tools/synth/instrument.h"
#include "tools/synth/pitch.h"
#include "tools/synth/text_lines.h"

namespace synth {

namespace {

// Maps each setting's word to the field it fills, so that one branch of the parser can handle all
// of them. A new number field of Instrument must be added here, or its setting is refused as
// unknown. The field note is absent because its value is a note name, which the parser reads in a
// branch of its own.
const std::map<std::string, double Instrument::*>& numberFields() {
    static const std::map<std::string, double Instrument::*> fields = {
        {"duty", &Instrument::duty},
        {"level2", &Instrument::level2},
        {"detune2", &Instrument::detune2},
        {"noise", &Instrument::noise},
        {"fmRatio", &Instrument::fmRatio},
        {"fmIndex", &Instrument::fmIndex},
        {"fmDecay", &Instrument::fmDecay},
        {"attack", &Instrument::attack},
        {"decay", &Instrument::decay},
        {"sustain", &Instrument::sustain},
        {"release", &Instrument::release},
        {"length", &Instrument::length},
        {"pitchDrop", &Instrument::pitchDrop},
        {"pitchTime", &Instrument::pitchTime},
        {"slide", &Instrument::slide},
        {"vibratoRate", &Instrument::vibratoRate},
        {"vibratoDepth", &Instrument::vibratoDepth},
        {"vibratoDelay", &Instrument::vibratoDelay},
        {"tremoloRate", &Instrument::tremoloRate},
        {"tremoloDepth", &Instrument::tremoloDepth},
        {"cutoff", &Instrument::cutoff},
        {"resonance", &Instrument::resonance},
        {"filterEnv", &Instrument::filterEnv},
        {"filterDecay", &Instrument::filterDecay},
        {"drive", &Instrument::drive},
        {"volume", &Instrument::volume},
        {"echoBeats", &Instrument::echoBeats},
        {"echoGain", &Instrument::echoGain},
        {"echoCount", &Instrument::echoCount},
    };
    return fields;
}

// Serves the tables of waves, filters and number fields alike; `what` only words the error, so
// "wave sin" reports unknown wave 'sin'.
template <typename T>
T lookUp(const std::map<std::string, T>& names, const std::string& word, const std::string& what,
         const std::string& file, int line) {
    const auto found = names.find(word);
    if (found == names.end()) {
        throw ParseError(file, line, "unknown " + what + " '" + word + "'");
    }
    return found->second;
}

// Times, levels and rates must not be negative; a resonance of 1 or more would ring forever.
void checkRange(const std::string& key, double value, const std::string& file, int line) {
    // These three are shifts in pitch, where a negative value simply means the other direction.
    const bool signedField = key == "detune2" || key == "pitchDrop" || key == "slide";
    if (!signedField && value < 0) {
        throw ParseError(file, line, key + " cannot be negative");
    }
    // The ends differ: a resonance of 0 is allowed, but a duty of 0 or 1 is not, because the
    // square wave would then stay at one level. A negative resonance has already been refused
    // above.
    if ((key == "resonance" && value >= 1) || (key == "duty" && (value <= 0 || value >= 1))) {
        throw ParseError(file, line, key + " must lie between 0 and 1");
    }
}

}  // namespace

// Works line by line with one piece of state, the instrument being filled. The first bad line
// throws, so the caller gets either the complete set or nothing. A setting given twice for one
// instrument is no error; the later value replaces the earlier.
Instruments parseInstruments(const std::string& text, const std::string& file) {
    static const std::map<std::string, Wave> waves = {
        {"none", Wave::None}, {"sine", Wave::Sine},     {"triangle", Wave::Triangle},
        {"saw", Wave::Saw},   {"square", Wave::Square}, {"noise", Wave::Noise}};
    static const std::map<std::string, FilterMode> filters = {{"none", FilterMode::None},
                                                              {"lowpass", FilterMode::LowPass},
                                                              {"bandpass", FilterMode::BandPass},
                                                              {"highpass", FilterMode::HighPass}};
    Instruments instruments;
    // Points into the map. That holds while more instruments are added, because inserting into a
    // std::map does not move its elements.
    Instrument* current = nullptr;
    for (const TextLine& line : splitLines(text)) {
        // Read before the word count is checked, so this relies on splitLines giving no line
        // without words.
        const std::string& key = line.words[0];
        // Exactly one value is accepted: both "attack" and "attack 0.01 0.02" end here.
        if (line.words.size() != 2) {
            throw ParseError(file, line.number, "expected '" + key + " VALUE'");
        }
        const std::string& value = line.words[1];
        if (key == "instrument") {
            // emplace leaves an existing entry alone and reports false, which is how a repeated
            // name is noticed. A new entry starts with the defaults of Instrument.
            if (!instruments.emplace(value, Instrument{}).second) {
                throw ParseError(file, line.number, "instrument '" + value + "' is defined twice");
            }
            current = &instruments[value];
            continue;
        }
        // Must come after the instrument branch, which is what sets the pointer; the branches
        // below all write through it.
        if (current == nullptr) {
            throw ParseError(file, line.number, "'" + key + "' comes before any instrument");
        }
        if (key == "wave" || key == "wave2") {
            const Wave wave = lookUp(waves, value, "wave", file, line.number);
            // Both settings share one table of names, so "none", which is meant for the second
            // oscillator only, has to be refused separately here.
            if (key == "wave" && wave == Wave::None) {
                throw ParseError(file, line.number, "the first wave cannot be none");
            }
            (key == "wave" ? current->wave : current->wave2) = wave;
        } else if (key == "filter") {
            current->filter = lookUp(filters, value, "filter", file, line.number);
        } else if (key == "note") {
            // noteNumber sees only the word, so the error with file and line is raised here.
            const auto note = noteNumber(value);
            if (!note) {
                throw ParseError(file, line.number, "'" + value + "' is not a note");
            }
            current->note = *note;
        } else {
            // The name is looked up before the number is read, so an unknown setting is reported
            // as such even if its value is bad too. The field is written only after the range
            // check has passed.
            double Instrument::*field = lookUp(numberFields(), key, "setting", file, line.number);
            const double number = toNumber(value, file, line.number);
            checkRange(key, number, file, line.number);
            current->*field = number;
        }
    }
    return instruments;
}

}  // namespace synth
