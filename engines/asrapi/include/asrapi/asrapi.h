/* The comparison engine's calls and records. Every argument and result is a
   32-bit integer or a pointer; pointers keep their natural width, so on a
   32-bit build the result record is the packed 1052-byte run its offsets
   describe. The calls are exported by name. */
#ifndef ASRAPI_ASRAPI_H
#define ASRAPI_ASRAPI_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ASRAPI_TEXT_BYTES 1024
#define ASRAPI_WORD_TEXT_BYTES 256
/* The engine's word number when a first call could not compare (no such
   line, a reference that is missing, empty or not whole 16-bit samples, a
   take too short to analyse). It never equals a word count. */
#define ASRAPI_FAILED (-1)

/* One word of the second call; 272 bytes. */
typedef struct AsrWordRecord {
  int32_t score;                       /* 0..100 */
  char word[ASRAPI_WORD_TEXT_BYTES];   /* the word as given, NUL-terminated */
  int32_t firstFrame;                  /* on the take, 10 ms frames */
  int32_t lastFrame;                   /* inclusive */
  int32_t reserved;
} AsrWordRecord;

typedef struct AsrResult {
  char text[ASRAPI_TEXT_BYTES];  /* the placed words, each followed by one space */
  int32_t wordNumber;            /* words placed, or ASRAPI_FAILED */
  int32_t accuracy;              /* 0..100 */
  int32_t pitch;                 /* 0..100 */
  int32_t speed;                 /* 0..100 */
  int32_t* firstFrames;          /* word-number values, filled by the second call when not null */
  int32_t* lastFrames;           /* word-number values, filled by the second call when not null */
  AsrWordRecord* words;          /* word-number records, filled by the second call */
} AsrResult;

#if defined(_WIN32)
#define ASRAPI_API __declspec(dllexport)
#else
#define ASRAPI_API __attribute__((visibility("default")))
#endif

/* The data folder ("English_8k") of later Asr_SysInit calls; returns 0. */
ASRAPI_API int32_t Asr_SetSystemDir(const char* dataFolder);
/* Reads the data folder's settings and dictionary; 0 = success. */
ASRAPI_API int32_t Asr_SysInit(int32_t reserved);
/* A new line (its own decoder and analyzer); its handle, 0 = failure. */
ASRAPI_API int32_t Asr_LineInit(void);
/* First call (samples given): compares the take (16-bit, 8000 Hz, `bytes`
   bytes) with the reference (raw 16-bit 8000 Hz PCM file) for the sentence
   of `wordCount` words and pronunciations (ARPAbet phones separated by
   spaces; null or empty entries use the dictionary or letter-to-sound
   rules), and fills text, word number and the three scores. Second call
   (null samples and reference): fills the word records and value arrays
   from the line's last comparison. Returns 0, or -1 when nothing was done. */
ASRAPI_API int32_t Asr_RecognizeX(int32_t line, int32_t wordCount, char* const* words, char* const* prons,
                                  const char* referencePath, const int16_t* samples, int32_t bytes,
                                  AsrResult* result, int32_t reserved);
ASRAPI_API int32_t Asr_LineRelease(int32_t line);
ASRAPI_API int32_t Asr_SysRelease(void);

#ifdef __cplusplus
}

static_assert(sizeof(AsrWordRecord) == 272);
/* The 32-bit layout: offsets 1024 to 1048, 1052 bytes in all. */
static_assert(sizeof(void*) != 4 || (offsetof(AsrResult, wordNumber) == 1024 &&
                                     offsetof(AsrResult, accuracy) == 1028 &&
                                     offsetof(AsrResult, pitch) == 1032 &&
                                     offsetof(AsrResult, speed) == 1036 &&
                                     offsetof(AsrResult, firstFrames) == 1040 &&
                                     offsetof(AsrResult, lastFrames) == 1044 &&
                                     offsetof(AsrResult, words) == 1048 && sizeof(AsrResult) == 1052));
/* On 64 bits the pointers sit at their natural width and alignment. */
static_assert(sizeof(void*) != 8 || (offsetof(AsrResult, wordNumber) == 1024 &&
                                     offsetof(AsrResult, speed) == 1036 &&
                                     offsetof(AsrResult, firstFrames) == 1040 &&
                                     offsetof(AsrResult, lastFrames) == 1048 &&
                                     offsetof(AsrResult, words) == 1056 && sizeof(AsrResult) == 1064));
#endif

#endif
