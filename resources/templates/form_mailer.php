<?php
/*
 * Form mailer of a website made with Pavlune.
 *
 * Mails the fields of the form it was built for to the recipient set below, never to an address
 * taken from the request. Values that go into mail headers lose CR and LF, so no visitor can add
 * a header. A visitor may send one mail in 30 seconds: the send log saved/mailer.txt holds one
 * line per recent sender, the Unix time and a salted hash of the address (never the address).
 */
$mailer_recipient = "<!%PLACEHOLDER#1%!>";
$mailer_subject = "<!%PLACEHOLDER#2%!>";
$mailer_types = array(<!%PLACEHOLDER#3%!>);
$mailer_names = array(<!%PLACEHOLDER#4%!>);
$mailer_display_names = array(<!%PLACEHOLDER#5%!>);
$mailer_required = array(<!%PLACEHOLDER#6%!>);
$mailer_sent_message = "<!%PLACEHOLDER#7%!>";
$mailer_error_message = "<!%PLACEHOLDER#8%!>";
$mailer_button_caption = "<!%PLACEHOLDER#9%!>";
$mailer_back_link = "<!%PLACEHOLDER#10%!>";
$mailer_charset = "<!%PLACEHOLDER#11%!>";
$mailer_reply_field = "<!%PLACEHOLDER#12%!>";
$mailer_salt = "%MAILER_SALT%";
$mailer_interval = 30;

// The value sent under name: a text, a list of texts, or null when nothing usable was sent.
function mailer_value($name)
{
    if (!isset($_POST[$name]))
        return null;
    $value = $_POST[$name];
    if (is_string($value))
        return $value;
    if (!is_array($value))
        return null;
    $texts = array();
    foreach ($value as $item)
        if (is_string($item))
            $texts[] = $item;
    return $texts;
}

// Not sent, "" or an empty list; "0" is a value.
function mailer_missing($value)
{
    return $value === null || $value === "" || $value === array();
}

function mailer_text($value)
{
    return is_array($value) ? implode(", ", $value) : (string)$value;
}

function mailer_valid_address($value)
{
    return is_string($value)
        && preg_match('/^[a-z0-9_-]+(\.[a-z0-9_-]+)*@[a-z0-9-]+(\.[a-z0-9-]+)*\.[a-z]{2,5}$/iD', $value) === 1;
}

// A header value kept on its own line.
function mailer_header_value($value)
{
    return str_replace(array("\r", "\n"), "", (string)$value);
}

function mailer_button($action)
{
    global $mailer_button_caption;
    return "<br/><button onclick=\"" . htmlspecialchars($action, ENT_QUOTES) . "\">" . $mailer_button_caption . "</button>";
}

function mailer_show_error()
{
    global $mailer_error_message;
    echo $mailer_error_message . mailer_button("history.back();");
}

// True when the visitor sent within the interval; otherwise the sending is logged. The log
// stays locked from reading to writing, so no simultaneous sending is lost. A log that cannot
// be opened locks nobody.
function mailer_visitor_locked($visitor, $now, $interval)
{
    $log = @fopen(__DIR__ . "/saved/mailer.txt", "c+");
    if ($log === false)
        return false;
    if (!flock($log, LOCK_EX)) {
        fclose($log);
        return false;
    }
    $content = stream_get_contents($log);
    $entries = array();
    $locked = false;
    foreach (explode("\n", (string)$content) as $line) {
        if ($line === "")
            continue;
        $fields = explode(" ", $line, 2);
        if ((int)$fields[0] <= $now - $interval)
            continue;
        $entries[] = $line;
        if (isset($fields[1]) && $fields[1] === $visitor)
            $locked = true;
    }
    if (!$locked) {
        $entries[] = $now . " " . $visitor;
        ftruncate($log, 0);
        rewind($log);
        fwrite($log, implode("\n", $entries) . "\n");
        fflush($log);
    }
    flock($log, LOCK_UN);
    fclose($log);
    return $locked;
}

$mailer_text = "";
$mailer_error = false;
$mailer_visitor = isset($_SERVER["REMOTE_ADDR"]) ? (string)$_SERVER["REMOTE_ADDR"] : "";
$mailer_now = time();
$mailer_sender = "";

for ($i = 0; $i < count($mailer_names); $i++) {
    $name = $mailer_names[$i];
    $label = $mailer_display_names[$i];
    $value = mailer_value($name);
    if ($mailer_required[$i] && mailer_missing($value)) {
        $mailer_error = true;
        break;
    }
    switch ($mailer_types[$i]) {
    case "text":
        $mailer_text .= $label . ":\n" . mailer_text($value) . "\n";
        break;
    case "checkbox":
        $mailer_text .= (mailer_missing($value) ? "[ ] " : "[x] ") . $label . "\n";
        break;
    case "select":
        $mailer_text .= $label . ":\n";
        foreach ((array)$value as $choice)
            $mailer_text .= $choice . "\n";
        break;
    case "email":
        if (!mailer_valid_address($value)) {
            $mailer_error = true;
            break;
        }
        $mailer_text .= $label . ":\n" . $value . "\n";
        if ($name === $mailer_reply_field)
            $mailer_sender = $value;
        break;
    }
    $mailer_text .= "\n";
}

if ($mailer_error) {
    mailer_show_error();
} else {
    if (mailer_visitor_locked(hash("sha256", $mailer_salt . $mailer_visitor), $mailer_now, $mailer_interval))
        exit("Spam message protection. Please wait 30 seconds and try it again.");
    $mailer_headers = "MIME-Version: 1.0\n" . "Content-type: text/plain; charset=" . mailer_header_value($mailer_charset) . "\n";
    if ($mailer_sender !== "") {
        $mailer_sender = mailer_header_value($mailer_sender);
        $mailer_headers .= "From: " . $mailer_sender . "\n" . "Reply-To: " . $mailer_sender . "\n";
    }
    $mailer_sent = @mail(mailer_header_value($mailer_recipient), mailer_header_value($mailer_subject),
                         wordwrap($mailer_text, 70), $mailer_headers);
    if ($mailer_sent)
        echo $mailer_sent_message . mailer_button("location='" . addcslashes($mailer_back_link, "\\'") . "'");
    else
        mailer_show_error();
}
?>
