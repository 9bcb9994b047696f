#pragma once
// Converts mono samples from one sample rate to another, for clips stored at a lower rate than the mixer's.
#include <vector>

namespace rubble {

// Band-limited (windowed-sinc) interpolation: the result holds round(size * toRate / fromRate) samples, and
// nothing above half the lower of the two rates, so neither up- nor downsampling adds aliases. Equal rates
// give the samples back unchanged. Past its ends the input is taken to hold its first and last sample.
std::vector<float> resample(const std::vector<float>& samples, int fromRate, int toRate);

}  // namespace rubble
