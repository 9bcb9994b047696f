#pragma once
// Loudness of mono samples as a listener hears it: K-weighted (a high shelf above 1.5 kHz and a low cut
// below 40 Hz, as ITU-R BS.1770 weighs them) and averaged over 400 ms windows. The sound tool levels its
// clips with it and the tests check the mix with it.
#include <vector>

namespace rubble {

// The loudest 400 ms of the samples (windows a tenth of a second apart), in LUFS; a clip shorter than the
// window is measured as if padded with silence. Silence gives -120.
double maxMomentaryLoudness(const std::vector<float>& samples, int sampleRate);
// The whole of the samples, ungated, in LUFS (for a loop, whose every part is heard alike).
double averageLoudness(const std::vector<float>& samples, int sampleRate);

}  // namespace rubble
