/*
 * Tries three sources of phones in turn, moving on only when the one before gives an empty string.
 */
#include "pronouncer.h"

#include <mutex>

#include "letter_to_sound.h"

namespace quillo::phonetics {

std::string normalisedArpabet(std::string_view phones) {
  std::string out;
  bool pendingSpace = false;
  for (char c : phones) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      // A space is only noted here and written before the next kept character, so none leads or
      // trails: " hh ah0  l " gives "HH AH L".
      pendingSpace = !out.empty();
      continue;
    }
    if (c >= '0' && c <= '9') continue;
    if (pendingSpace) out += ' ';
    pendingSpace = false;
    out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return out;
}

std::string Pronouncer::phones(std::string_view word, std::string_view given) const {
  std::string phones = normalisedArpabet(given);
  if (phones.empty()) phones = normalisedArpabet(dictionary_.phones(word));
  if (phones.empty()) {
    // espeak-ng keeps one process-wide state: one word at a time.
    static std::mutex espeakLock;
    std::lock_guard hold(espeakLock);
    // Built under the lock on first need, so espeak-ng starts only once a word reaches this step.
    static const LetterToSound rules;
    phones = rules.phones(std::string(word));
  }
  return phones;
}

}  // namespace quillo::phonetics
