// The Windows build has no HTTP client: --submit says so, and the session's
// recording stays on disk to be sent from another build.
#include "host/desktop/online_submission.h"

SubmissionAnswer SubmitSession(const std::string& url, const std::string&, const std::string&) {
  SubmissionAnswer answer;
  answer.message = "this Windows build cannot reach the online table at " + url +
                   "; the session's recording is kept for another build to send";
  return answer;
}
