/* The sentence recognizer's calls and records. Every field and argument is
   a 32-bit integer or a pointer; pointers keep their natural width, so on a
   32-bit build each record is the packed run of 32-bit fields its offsets
   describe. On Windows the four calls are exported by ordinal: initialise 1,
   release 2, recognise 3, add pronunciation 5. */
#ifndef SENTREC_SENTREC_H
#define SENTREC_SENTREC_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define SENTREC_MAX_SENTENCES 4
#define SENTREC_SENTENCE_BYTES 1024
#define SENTREC_MAX_WORDS 256

typedef struct SentrecRequest {
  const int16_t* samples;      /* the take, 16-bit signed, 16000 Hz */
  int32_t sampleCount;
  int32_t sentenceCount;       /* sentences to consider, at most 4 */
  char* const* sentences;      /* 4 pointers, each to a 1024-byte NUL-terminated text */
  const float* intonations;    /* 4 intonation values, one per sentence */
} SentrecRequest;

typedef struct SentrecResult {
  int32_t bestSentence;        /* 0 to 3 */
  int32_t sentenceScore;       /* 0 means no word results */
  const int32_t* wordScores;
  const int32_t* firstFrames;
  const int32_t* lastFrames;
  int32_t wordCount;           /* at most 256 */
  int32_t intonationScore;
  const int32_t* pitch;        /* one value per 10 ms frame */
  int32_t pitchCount;
} SentrecResult;

#if defined(_WIN32)
#define SENTREC_API __declspec(dllexport)
#else
#define SENTREC_API __attribute__((visibility("default")))
#endif

/* Ordinal 1: starts the recognizer from its data folder; non-zero = ready. */
SENTREC_API int32_t SentrecInitialise(const char* dataFolder);
/* Ordinal 2: stops it; non-zero = released. */
SENTREC_API int32_t SentrecRelease(void);
/* Ordinal 3: fills the result. Its arrays stay valid until the next call. */
SENTREC_API int32_t SentrecRecognise(const SentrecRequest* request, SentrecResult* result);
/* Ordinal 5: the pronunciation (ARPAbet phones separated by spaces) for the
   word in later recognitions. */
SENTREC_API int32_t SentrecAddPronunciation(const char* word, const char* pronunciation);

#ifdef __cplusplus
}

/* The 32-bit layout: five and nine 32-bit fields. */
static_assert(sizeof(void*) != 4 || (offsetof(SentrecRequest, sampleCount) == 4 &&
                                     offsetof(SentrecRequest, sentenceCount) == 8 &&
                                     offsetof(SentrecRequest, sentences) == 12 &&
                                     offsetof(SentrecRequest, intonations) == 16 &&
                                     sizeof(SentrecRequest) == 20));
static_assert(sizeof(void*) != 4 || (offsetof(SentrecResult, sentenceScore) == 4 &&
                                     offsetof(SentrecResult, wordScores) == 8 &&
                                     offsetof(SentrecResult, firstFrames) == 12 &&
                                     offsetof(SentrecResult, lastFrames) == 16 &&
                                     offsetof(SentrecResult, wordCount) == 20 &&
                                     offsetof(SentrecResult, intonationScore) == 24 &&
                                     offsetof(SentrecResult, pitch) == 28 &&
                                     offsetof(SentrecResult, pitchCount) == 32 &&
                                     sizeof(SentrecResult) == 36));
/* On 64 bits every pointer field sits at a multiple of 8. */
static_assert(sizeof(void*) != 8 || (offsetof(SentrecRequest, sentences) == 16 &&
                                     offsetof(SentrecResult, wordScores) == 8 &&
                                     offsetof(SentrecResult, pitch) == 40 &&
                                     sizeof(SentrecResult) == 56));
#endif

#endif
