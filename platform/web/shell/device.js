// Facts about the device from the browser: model, operating system, the language's English name.
export function deviceFacts(version) {
  const ua = navigator.userAgent || '';
  const android = /Android/i.test(ua);
  const iphone = /iPhone|iPod/i.test(ua);
  let os = 'Unknown', model = 'Browser';
  let m;
  if ((m = ua.match(/Android ([\d.]+)/))) os = 'Android ' + m[1];
  else if ((m = ua.match(/(?:iPhone|CPU) OS ([\d_]+)/))) os = 'iOS ' + m[1].replace(/_/g, '.');
  else if (/Windows/.test(ua)) os = 'Windows';
  else if (/Mac OS X/.test(ua)) os = 'macOS';
  else if (/Linux/.test(ua)) os = 'Linux';
  if (android && (m = ua.match(/Android [\d.]+; ([^;)]+)/))) model = m[1].trim();
  else if (iphone) model = 'iPhone';
  else if (navigator.userAgentData && navigator.userAgentData.platform) model = navigator.userAgentData.platform;
  return { model, os, version, language: languageName(navigator.language || 'en'), android, iphone };
}

export function languageName(tag) {
  try {
    const base = new Intl.Locale(tag).language;
    return new Intl.DisplayNames(['en'], { type: 'language' }).of(base) || base;
  } catch (e) {
    return tag;
  }
}
