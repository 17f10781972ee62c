<?php
/*
 * Visitor counter of a website made with Pavlune.
 *
 * Answers a picture of the visit count, drawn from a strip of the digits 0 to 9 side by side.
 * Query: src, the strip's path inside the website; length, the number of digit places (1 to 10).
 * A visitor address counts once in twelve hours. The data file saved/counter.txt holds the
 * count on its first line, then one line per counted visit: its Unix time and a salted hash of
 * the visitor's address (never the address itself).
 */

$counter_salt = "%COUNTER_SALT%";
$counter_interval = 60 * 60 * 12;

function counter_not_found()
{
    http_response_code(404);
    exit;
}

function counter_query($key)
{
    return (isset($_GET[$key]) && is_string($_GET[$key])) ? $_GET[$key] : "";
}

// The strip file: a regular picture file inside the website, or none.
function counter_strip_file($src)
{
    if ($src === "" || strpos($src, "\0") !== false)
        return false;
    $site = realpath(__DIR__ . "/..");
    $file = realpath(__DIR__ . "/../" . $src);
    if ($site === false || $file === false || !is_file($file))
        return false;
    if (strpos($file, rtrim($site, DIRECTORY_SEPARATOR) . DIRECTORY_SEPARATOR) !== 0)
        return false;
    return $file;
}

// The picture type of a file by its extension: "gif", "png", "jpeg", or none.
function counter_type($file)
{
    $types = array("gif" => "gif", "png" => "png", "jpg" => "jpeg", "jpeg" => "jpeg");
    $extension = strtolower(pathinfo($file, PATHINFO_EXTENSION));
    return isset($types[$extension]) ? $types[$extension] : false;
}

function counter_load($file, $type)
{
    if ($type == "gif")
        return @imagecreatefromgif($file);
    if ($type == "png")
        return @imagecreatefrompng($file);
    return @imagecreatefromjpeg($file);
}

// Counts the visit unless the address was counted within the interval; returns the count.
// The data file stays locked from reading to writing, so no simultaneous visit is lost.
function counter_count($address, $now, $interval)
{
    $data = @fopen(__DIR__ . "/saved/counter.txt", "c+");
    if ($data === false || !flock($data, LOCK_EX))
        return 1;
    $content = stream_get_contents($data);
    $entries = ($content === false || $content === "") ? array() : explode("\n", rtrim($content, "\n"));
    $count = isset($entries[0]) ? (int)$entries[0] : 0;
    $visits = array();
    $locked = false;
    for ($i = 1; $i < count($entries); $i++) {
        $fields = explode(" ", $entries[$i], 2);
        if ((int)$fields[0] <= $now - $interval)
            continue;
        $visits[] = $entries[$i];
        if (isset($fields[1]) && $fields[1] === $address)
            $locked = true;
    }
    if (!$locked) {
        $count = ($count < 1) ? 1 : $count + 1;
        $visits[] = $now . " " . $address;
        ftruncate($data, 0);
        rewind($data);
        fwrite($data, $count . "\n" . implode("\n", $visits) . "\n");
        fflush($data);
    }
    flock($data, LOCK_UN);
    fclose($data);
    return $count;
}

$file = counter_strip_file(counter_query("src"));
$type = ($file === false) ? false : counter_type($file);
if ($type === false)
    counter_not_found();
$strip = counter_load($file, $type);
if ($strip === false)
    counter_not_found();
$digit_width = intdiv(imagesx($strip), 10);
if ($digit_width < 1)
    counter_not_found();
$places = max(1, min(10, (int)counter_query("length")));

$address = isset($_SERVER["REMOTE_ADDR"]) ? (string)$_SERVER["REMOTE_ADDR"] : "";
$count = (string)counter_count(hash("sha256", $counter_salt . $address), time(), $counter_interval);

$height = imagesy($strip);
$picture = imagecreate($digit_width * $places + imagesx($strip) % $digit_width, $height);
$shown = strlen($count);
for ($i = 0; $i < $places; $i++) {
    $index = $i - ($places - $shown);
    $digit = ($index < 0) ? 0 : (int)$count[$index];
    imagecopy($picture, $strip, $digit_width * $i, 0, $digit_width * $digit, 0, $digit_width, $height);
}

header("Content-Type: image/" . $type);
header("Content-Transfer-Encoding: binary");
if ($type == "gif")
    imagegif($picture);
elseif ($type == "png")
    imagepng($picture);
else
    imagejpeg($picture);
?>